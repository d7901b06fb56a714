#pragma once

#include "app/HostSound.h"

#include <iosfwd>

class Engine;
class ScriptPlayer;
struct PlayOptions;

// The desktop host as the command line sees it; the SDL window behind it stays out of every other header.
class DesktopHost {
public:
    // Opens the window on a started engine and runs until it closes or the frame count is reached.
    // Exit code 1 when there is no display.
    static int Run(Engine& engine, ScriptPlayer& script, const PlayOptions& options, std::ostream& out,
                   std::ostream& err);
    // The system's sound output and OpenAL Soft's mix into memory.
    static HostSound Sound();
};
