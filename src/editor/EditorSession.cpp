/*
 * Carries the editor's work from scene to scene and chooses the scene to go to. Edit and Play
 * store their state first and call GoTo last, so the scene that opens finds it in place. Play
 * fills only `playing` and leaves the edited board, its name and its saved copy alone; LeavePlay
 * empties it again and returns the scene to go back to.
 */
#include "editor/EditorSession.h"

#include <utility>

#include "editor/MyLevelRecords.h"
#include "kinds/ThemeKinds.h"
#include "platform/Engine.h"
#include "services/LocalizationReader.h"
#include "ui/LevelManager.h"
#include "ui/SceneFader.h"

std::string EditorSession::CustomLevel::Title() const {
    return name.empty() ? LocalizationReader::Translate("HudTestPlay", "Test play") : name;
}

void EditorSession::Edit(EditorBoard board, std::string name) {
    PlayPart& state = State();
    // Copied here because the next line moves `board` away. Without a name there is no saved copy,
    // so Unsaved holds from the start.
    state.saved = name.empty() ? std::nullopt : std::optional<EditorBoard>(board);
    state.editor = LevelEditor(std::move(board));
    state.name = std::move(name);
    state.playing.reset();
    GoTo(SceneFor(state.editor.Board()));
}

std::string EditorSession::SceneFor(const EditorBoard& board) {
    return std::string(ThemeKinds::Of(board.Theme()).editorScene);
}

void EditorSession::UseDataFolder(std::optional<std::filesystem::path> folder, StoreAccess access) {
    State().dataFolder = std::move(folder);
    State().access = access;
}

std::optional<LevelStore> EditorSession::Store() {
    const PlayPart& state = State();
    // Read-only access gives no store at all, not even for listing levels.
    if (!state.dataFolder || state.access != StoreAccess::ReadWrite) {
        return std::nullopt;
    }
    return LevelStore(*state.dataFolder);
}

std::string EditorSession::FreeName(const LevelStore& store) {
    return LevelStore::FirstFree(store.List(), [](int n) { return "Level " + std::to_string(n); });
}

void EditorSession::Play(const EditorBoard& board, std::string name, std::string backScene) {
    State().playing = CustomLevel{board, std::move(name), std::move(backScene)};
    LevelManager::CurrentLevel = board.PlayLevel();
    GoTo(std::string(ThemeKinds::Of(board.Theme()).scene));
}

void EditorSession::Saved(std::string name) {
    PlayPart& state = State();
    state.name = std::move(name);
    state.saved = state.editor.Board();
}

std::string EditorSession::LeavePlay(const std::string& otherwise) {
    auto& playing = State().playing;
    if (!playing) {
        return otherwise;
    }
    // Taken out first, since reset destroys the level that holds it.
    std::string back = std::move(playing->backScene);
    playing.reset();
    return back;
}

void EditorSession::RecordWin(int score, int stars) {
    // Shipped levels and unnamed test plays leave no record.
    if (const CustomLevel* level = Playing(); level && !level->name.empty()) {
        MyLevelRecords::Current().Record(level->name, score, stars);
    }
}

void EditorSession::GoTo(const std::string& scene) {
    Engine* engine = Engine::InPlay();
    if (!engine) {
        return;
    }
    if (!engine->ActiveScene()) {
        engine->StartScene(scene);  // the game's first scene
        return;
    }
    const GameObject* faderObject = engine->ActiveScene()->Find("SceneFader");
    // A missing fader object and an object without the component both end in the direct load
    // below.
    if (SceneFader* fader = faderObject ? faderObject->GetComponent<SceneFader>() : nullptr) {
        fader->FadeAndChangeScene(scene);
    } else {
        engine->LoadScene(scene);
    }
}
