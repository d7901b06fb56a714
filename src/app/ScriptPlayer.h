#pragma once

#include "app/SimScript.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Engine;
class Scene;

// Feeds a `sim` script to the engine frame by frame; the simulation and the window share it.
class ScriptPlayer {
public:
    ScriptPlayer() = default;  // no commands
    explicit ScriptPlayer(std::vector<SimCommand> commands) : commands(std::move(commands)) {}

    // Reads and expands the script at `path` ("-" is standard input); nullopt after saying why on `err`.
    static std::optional<ScriptPlayer> Load(const std::string& path, std::ostream& err);

    // Applies the commands of `frame`, which must come in increasing order; true when one asks for a
    // snapshot.
    bool ApplyFrame(Engine& engine, long frame);
    // True once every command has been applied.
    bool Finished() const { return next >= commands.size(); }

private:
    static void Apply(Engine& engine, const SimCommand& command);
    static void Click(const Scene& scene, const SimCommand& command);

    std::vector<SimCommand> commands;
    size_t next = 0;
};
