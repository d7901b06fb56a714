#pragma once

#include "app/HostSound.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class Engine;
class ScriptPlayer;
struct PlayOptions;

// The command line: the game itself, `sim` and `bench`.
class CommandLine {
public:
    // Opens the window on a started engine and runs it; returns the exit code. The host supplies it, so
    // this library stays free of window code.
    using WindowRunner =
        std::function<int(Engine&, ScriptPlayer&, const PlayOptions&, std::ostream& out, std::ostream& err)>;

    // `sound` is the host's sound card and its mix into memory (for --audio-out).
    static int Run(const std::vector<std::string>& args, const std::string& executablePath, std::ostream& out,
                   std::ostream& err, const WindowRunner& window = {}, const HostSound& sound = {});
    static const char* Usage();
};
