#pragma once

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

    static int Run(const std::vector<std::string>& args, const std::string& executablePath, std::ostream& out,
                   std::ostream& err, const WindowRunner& window = {});
    static const char* Usage();
};
