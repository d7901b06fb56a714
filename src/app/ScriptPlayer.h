#pragma once

#include "app/SimScript.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Engine;
class Scene;
class ScriptRecorder;

// Feeds a `sim` script to the engine frame by frame; the simulation and the window share it.
class ScriptPlayer {
public:
    ScriptPlayer() = default;  // no commands
    explicit ScriptPlayer(std::vector<SimCommand> script) : commands(std::move(script)) {}

    // Reads and expands the script at `path` ("-" is standard input); nullopt after saying why on `err`.
    static std::optional<ScriptPlayer> Load(const std::string& path, std::ostream& err);

    // Applies the commands of `frame`, which must come in increasing order; true when one asks for a
    // snapshot.
    bool ApplyFrame(Engine& engine, long frame);
    // True once every command has been applied.
    bool Finished() const { return next >= commands.size(); }
    // The frame time the last `dt` line set, or `otherwise` before the first one.
    float FrameTime(float otherwise) const { return frameTime > 0 ? frameTime : otherwise; }
    // From now on every input command applied is also written there (null stops it).
    void RecordTo(ScriptRecorder* to) { recorder = to; }

    // One input command on the engine, as a script line or the window's own input gives it.
    static void Apply(Engine& engine, const SimCommand& command);

private:
    static void Click(const Scene& scene, const SimCommand& command, bool adCovers);

    std::vector<SimCommand> commands;
    size_t next = 0;
    float frameTime = 0;  // 0: none given
    ScriptRecorder* recorder = nullptr;
};
