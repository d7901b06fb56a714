#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/IntGrid.h"
#include "editor/EditorBoard.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"
#include "platform/Vec.h"
#include "ui/EditorTools.h"
#include "ui/EditorView.h"
#include "ui/UiAction.h"

class GapMesh;
class StaticMesh;

// The level editor's screen: the board drawn from straight above in its theme, a grid, the cursor's
// cell and the cells at fault marked over it, and the tools worked by pointer, fingers and keys. The
// work itself lives in the editor's session, so a play-test and a change of theme find it as it was.
class EditorScreen : public Component {
public:
    static constexpr float kRelief = 0.5f;  // the ground's height: low, so both levels line up from above
    static constexpr int kShippedLevels = 90;

    // Scene values.
    Ref<StaticMesh> ground;
    Ref<GapMesh> walls;
    ObjectRef camera;
    ObjectRef gridLines;
    ObjectRef cursorMark;
    ObjectRef faultMarks;
    ObjectRef toolbar;  // the bars the board keeps clear of
    ObjectRef footer;
    ObjectRef confirm;  // asks before edits are lost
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
    void ZoomBy(float factor);
    void NewLevel();
    void OpenShipped();
    void Save();
    void PlayTest();
    void Leave();
    void LeaveUnsaved();
    void Stay();
    // Arrows move the cursor cell; true when the action was one.
    bool MoveCursor(UiAction action);

    const EditorTools& Tools() const { return tools; }
    EditorView View() const;

private:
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

    EditorTools tools;
    float zoom = 1;
    Vec2 centre{EditorBoard::kWidth / 2.0f, EditorBoard::kHeight / 2.0f};
    std::map<int, Vec2> fingers;
    std::optional<std::pair<float, Vec2>> pinch;  // the fingers' spread and midpoint
    std::optional<EditorBoard> drawn;
    std::optional<Cell> drawnCursor;
    std::optional<Cell> drawnAnchor;
    float drawnScale = 0;
    IntGrid grid{EditorBoard::kWidth + 1, EditorBoard::kHeight + 1};
    std::vector<ObjectRef> enemies;
    int shipped = 0;
    bool leaving = false;
};
