#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorBoard.h"
#include "editor/LevelStore.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"
#include "ui/LevelThumbnail.h"
#include "ui/TextField.h"
#include "ui/UiAction.h"

// The player's own levels in level select: a page of tiles (picture, name, best score and stars), the
// chosen one played, edited, renamed, duplicated, deleted after a question or exported. A name is asked
// for in a panel of its own, and what the store refuses is said in the player's language.
class MyLevelsPanel : public Component {
public:
    static constexpr const char* kObjectName = "MyLevels";
    static constexpr int kMaxStars = 3;
    static constexpr float kUnit = 8;
    static constexpr float kTitleHeight = 8 * kUnit;
    static constexpr float kButtonLine = 10 * kUnit;
    static constexpr float kEdge = kUnit;  // the plate's inset round the title and the buttons

    struct Tile {
        ObjectRef root;
        Ref<Image> plate;
        Ref<Image> thumb;
        Ref<Text> name;
        Ref<Text> score;
        std::array<Ref<Image>, kMaxStars> stars;
    };
    // The panel that asks for a name: for a rename or for a copy.
    struct NameAsk {
        ObjectRef root;
        ObjectRef renameTitle;
        ObjectRef copyTitle;
        Ref<TextField> field;
        Ref<Text> message;
    };
    // The panel that asks before a delete, or tells what an action did.
    struct Ask {
        ObjectRef root;
        Ref<Text> message;
        ObjectRef confirm;  // shown for a question
        ObjectRef cancel;   // shown for a question
        ObjectRef ok;       // shown for a notice
    };
    // How the page stands, for a script's snapshot.
    struct View {
        bool open = false;
        std::vector<std::string> shown;  // the names on the page, in order
        std::string chosen;
        int page = 0;
        int pages = 1;
        std::optional<std::string> naming;  // the name being typed, with the panel open
        std::optional<std::string> asking;  // the question or notice shown
        std::string nameMessage;            // why the name typed was refused
    };

    std::vector<Tile> tiles;         // scene: the most a page holds, in reading order
    ObjectRef card;                  // scene: the plate's box, as high as the page's lines
    Ref<Text> title;                 // scene: at the card's top
    ObjectRef tileLines;             // scene: the tiles' flow, under the title
    ObjectRef buttonLines;           // scene: the buttons' flow, at the card's foot
    ObjectRef emptyNote;             // scene: shown while there is no level
    std::vector<ObjectRef> actions;  // scene: what acts on the chosen level, hidden with no level
    ObjectRef exportButton;          // scene: hidden where the host has no folder for the player
    Ref<Text> pageText;              // scene
    ObjectRef prevButton;            // scene
    ObjectRef nextButton;            // scene
    ObjectRef covered;               // scene: what the open page hides, so nothing under it takes a press
    NameAsk naming;                  // scene
    Ask asking;                      // scene
    LevelThumbnail painter;          // scene
    Color tileFace{1, 1, 1, 1};      // scene
    Color chosenFace{1, 1, 1, 1};    // scene
    Color starOn{1, 1, 1, 1};        // scene
    Color starOff{1, 1, 1, 0.2f};    // scene
    std::string backScene;           // scene: where a played level's end goes back to

    void Tick() override;
    // Opening reads the store afresh and starts on the first page.
    void SetOpen(bool open);
    void Close() { SetOpen(false); }
    static bool OpenIn(const Scene& scene);
    // Opens the page again in a level select reached from a level it played or sent to the editor.
    static void OpenIfBack(const Scene& scene);
    void TurnPage(int by);
    bool TurnPage(UiAction action);
    // Chooses the level on that tile of the page.
    void Choose(int tile);

    void Play();
    void Edit();
    void StartRename();
    void StartDuplicate();
    void AskDelete();
    void Export();
    void AcceptName();
    void CancelName();
    void ConfirmDelete();
    void CloseAsk();

    View Describe() const;
    // A free name for a copy of `name`: "name 2", "name 3", … cut to fit the store's length.
    static std::string CopyName(const std::string& name, const std::vector<std::string>& taken);

private:
    enum class Naming { Rename, Duplicate };
    struct PlayPart {
        std::string away;  // the level of the page played or edited, if any
    };
    static PlayPart& InPlay();
    // The scene's page, or null.
    static MyLevelsPanel* In(const Scene& scene);

    // Lays the page out for the window, a smaller one taking fewer tiles a page.
    void Arrange();
    void Reload(const std::string& choose);
    void ShowPage();
    // The page number's item of the buttons' flow.
    ObjectRef PageSlot() const;
    void ShowTile(const Tile& tile, const std::string* name) const;
    std::shared_ptr<const PixelBuffer> Thumbnail(const std::string& name) const;
    std::optional<EditorBoard> LoadChosen();
    // The store to change, or nullopt with the notice shown.
    std::optional<LevelStore> WritableStore();
    void StartNaming(Naming mode, const std::string& start);
    void Notice(const std::string& text);
    // The question with its two answers, or the notice with its OK.
    void ShowAsk(const std::string& text, bool question);
    int PageCount() const;

    std::vector<std::string> names;
    std::string chosen;
    Naming mode = Naming::Rename;
    int page = 0;
    int perPage = 0;
    Vec2 arrangedFor;
};
