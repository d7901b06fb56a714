#pragma once

#include "app/SimScript.h"

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

struct PlayOptions;

// Writes a run's input as a `sim` script while it plays: a header with the command that replays it,
// then per stepped frame its frame time and the input applied before the step. Each frame is flushed
// and counted in the header, so a crash still leaves a replay of everything up to it.
class ScriptRecorder {
public:
    // Null after one line on `err` when the file cannot be written.
    static std::unique_ptr<ScriptRecorder> Open(const std::filesystem::path& path, std::ostream& err);
    explicit ScriptRecorder(std::filesystem::path target) : path(std::move(target)) {}  // not yet open
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // The `sim` options that start the game as the window did, the screen in drawable pixels.
    static std::string ReplayOptions(const PlayOptions& played, int width, int height);
    // The comment lines at the top; `simOptions` as ReplayOptions gives them.
    void Header(const std::string& simOptions);
    // Input applied for the frame about to step.
    void Record(const SimCommand& command);
    // The frame steps with `dt` now: its lines go out and the next frame begins.
    void EndFrame(float dt);

    long Frames() const { return frame; }

private:
    // The header's --frames, so the replay command is right even if the game stops here.
    void WriteFrameCount();

    static constexpr int kFramesField = 12;  // room for any frame count, kept up to date

    std::filesystem::path path;
    std::ofstream file;
    std::streampos framesAt = -1;
    std::vector<SimCommand> pending;
    long frame = 0;
};
