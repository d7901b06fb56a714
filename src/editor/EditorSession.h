#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "editor/EditorBoard.h"
#include "editor/LevelEditor.h"
#include "editor/LevelStore.h"
#include "platform/PlayState.h"
#include "platform/TextFile.h"

// The level editor's work across scenes: the board being edited with its undo history and the name it
// is kept under in My levels, and the player's own level a board scene plays in place of a shipped one.
// A play-test leaves the editor's work as it was, so coming back finds every edit and every undo step.
class EditorSession {
public:
    static constexpr const char* kSceneName = "LevelEditor";

    // A level of the player's on a board scene, and where the board's ways out lead.
    struct CustomLevel {
        EditorBoard board;
        std::string name;  // in My levels; empty for a level never saved, which keeps no record
        std::string backScene;

        // What the board calls the level: its name, or a word in the player's language for one unnamed.
        std::string Title() const;
    };

private:
    struct PlayPart {
        LevelEditor editor{EditorBoard()};
        std::string name;
        std::optional<EditorBoard> saved;  // the board as last kept under `name`
        std::optional<CustomLevel> playing;
        std::optional<EditorBoard> tested;
        std::optional<std::filesystem::path> dataFolder;
        StoreAccess access = StoreAccess::ReadOnly;
    };

public:
    // The editor's scene for a board: the board's theme shows around it.
    static std::string SceneFor(const EditorBoard& board);

    // Opens the editor on `board`, a fresh history; `name` is empty for a new level.
    static void Edit(EditorBoard board, std::string name);
    // Plays `board` on the board scene of its theme with the full rules. The end panels and the way out
    // of the board lead to `backScene`; a won game's record goes to My levels under `name`.
    static void Play(const EditorBoard& board, std::string name, std::string backScene);

    // The editor's work.
    static LevelEditor& Editor() { return State().editor; }
    static const std::string& Name() { return State().name; }
    // The board differs from what is kept under the name (a new level differs from nothing).
    static bool Unsaved() { return State().saved != State().editor.Board(); }
    // The board was kept under `name`.
    static void Saved(std::string name);

    // The board the bot's verdict under way or shown is of. Like the rest of the work it outlasts a
    // play-test, so the verdict goes on behind the board and shows again in the editor.
    static const std::optional<EditorBoard>& Tested() { return State().tested; }
    static void SetTested(const EditorBoard& board) { State().tested = board; }
    static void DropTested() { State().tested.reset(); }

    // My levels in the data folder the host opened; none while the game keeps everything in memory or
    // another copy of the game owns the folder.
    static void UseDataFolder(std::optional<std::filesystem::path> folder, StoreAccess access);
    static std::optional<LevelStore> Store();
    // The first of "Level 1", "Level 2", … that names no kept level.
    static std::string FreeName(const LevelStore& store);

    // The player's level a board scene plays; null for a shipped one.
    static const CustomLevel* Playing() { return State().playing ? &*State().playing : nullptr; }
    // Where the board goes when the player leaves it: a custom level's back scene (ending its play),
    // else `otherwise`.
    static std::string LeavePlay(const std::string& otherwise);
    // A custom level was won; a named one keeps its best score and stars in My levels.
    static void RecordWin(int score, int stars);

private:
    static PlayPart& State() { return PlayState::Current().Get<PlayPart>(); }
    // Fades the game in play to `scene`, or changes at once where the scene has no fader.
    static void GoTo(const std::string& scene);
};
