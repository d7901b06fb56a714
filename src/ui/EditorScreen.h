#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/IntGrid.h"
#include "editor/EditorBoard.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/ObjectRef.h"
#include "platform/PlayState.h"
#include "platform/Text.h"
#include "platform/Vec.h"
#include "ui/EditorTools.h"
#include "ui/EditorView.h"
#include "ui/UiAction.h"

class GapMesh;
class Image;
class StaticMesh;
class UiFlow;

// The level editor's screen: the board drawn from straight above in its theme, a grid, the cursor's
// cell and the cells at fault marked over it, and the tools worked by pointer, fingers and keys. The
// work itself lives in the editor's session, so a play-test and a change of theme find it as it was.
class EditorScreen : public Component {
    // What the player set up outlives the screen's scene: a play-test, a new theme or a new level
    // finds the same tool, zoom and view.
    struct PlayPart {
        EditorTools tools;
        float zoom = 1;
        Vec2 centre{EditorBoard::kWidth / 2.0f, EditorBoard::kHeight / 2.0f};
        int shipped = 0;  // the shipped level opened last
    };

public:
    static constexpr float kRelief = 0.5f;  // the ground's height: low, so both levels line up from above
    static constexpr int kShippedLevels = 90;
    static constexpr float kToolWidth = 160;  // a tool's slot, reference pixels: room for the longest caption
    // Whether a host's key name works a tool (a letter or a digit): the hosts send those only for it.
    static bool IsToolKey(std::string_view name);

    // Scene values.
    Ref<StaticMesh> ground;
    Ref<GapMesh> walls;
    ObjectRef camera;
    ObjectRef gridLines;
    ObjectRef cursorMark;
    ObjectRef faultMarks;
    ObjectRef toolbar;       // a flow of the tools' buttons
    Ref<Image> toolbarFace;  // with the footer, what the board keeps clear of
    ObjectRef footer;
    ObjectRef confirm;  // asks before edits are lost
    ObjectRef verdict;  // the bot's verdict, a card over the editor
    Ref<Text> faultLine;
    Ref<Text> statusLine;
    Ref<Text> legend;  // the keys, where a keyboard is likely: on a window wider than high
    std::vector<std::pair<EditorTools::Tool, Ref<Text>>> toolCaptions;
    Ref<Text> brushCaption;
    Ref<Text> paintCaption;
    Ref<Text> enemyCaption;
    Ref<Text> mirrorLeftRightCaption;
    Ref<Text> mirrorTopBottomCaption;
    Color chosen;  // the caption of the tool in hand and of a mirror in force
    Color plain;
    Color warning;  // the fault line's

    void OnBegin() override;
    void Tick() override;

    // The commands behind the buttons and the keys.
    void Choose(EditorTools::Tool tool);
    void NextBrush();
    void SwitchPaint();
    void SwitchMirror(bool leftRight);
    void NextTheme();
    void Undo();
    void Redo();
    void PaintAtCursor();
    // Zooms keeping the board point under the mouse pointer where it is (the view's middle without one).
    void ZoomBy(float factor);
    void NewLevel();
    void OpenShipped();
    void Save();
    void PlayTest();
    // Hands the board to the host as a link and says on the status line whether one was made.
    void Share();
    void Leave();
    void OpenVerdict();
    void CloseVerdict();
    // The question's answers: do what it asked about, or keep editing.
    void GoOnWithoutSaving();
    void Stay();
    // Arrows move the cursor cell; true when the action was one.
    bool MoveCursor(UiAction action);

    const EditorTools& Tools() const { return tools; }
    EditorView View() const;

private:
    // The tools in lines across the top, or in columns at the left where that leaves the board more room.
    void Arrange();
    void ToolsAcross(UiFlow& flow);
    void ToolsInColumns(UiFlow& flow, Vec2 window);
    static bool ThumbSized(const UiFlow& flow, Vec2 window);
    // A card (the question, the verdict) is up: the board takes no edits.
    bool Covered() const;
    void Keep(const EditorView& view);  // the zoom and the view outlive the scene
    void AskBefore(void (EditorScreen::*then)());
    void StartNew();
    void OpenNextShipped();
    void ToLevelSelect();
    void HandleKeys();
    void HandleTouches();
    void PointerDown(Vec2 at);
    void PointerMoved(Vec2 at);
    void Pinch();
    void FollowTheme();
    void Redraw();
    void DrawGrid(float pixelsPerCell);
    void DrawBoard(const EditorBoard& board);
    void DrawEnemies(const EditorBoard& board);
    void DrawMarks();
    void ShowCaptions();
    void ShowFaults(const EditorBoard& board);
    void Tell(const std::string& key, const std::string& english, const std::string& value = {});

    PlayPart& kept = PlayState::Current().Get<PlayPart>();
    EditorTools& tools = kept.tools;
    std::map<int, Vec2> fingers;
    std::optional<std::pair<float, Vec2>> pinch;  // the fingers' spread and midpoint
    std::optional<EditorBoard> drawn;
    std::optional<Cell> drawnCursor;
    std::optional<Cell> drawnAnchor;
    float drawnScale = 0;
    IntGrid grid{EditorBoard::kWidth + 1, EditorBoard::kHeight + 1};
    std::vector<ObjectRef> enemies;
    bool leaving = false;
    std::optional<Vec2> arrangedFor;  // the window the tools were last arranged for
    bool toolsInColumns = false;
    void (EditorScreen::*pending)() = nullptr;  // what the question waits to do
};
