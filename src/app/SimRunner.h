#pragma once

#include "app/SimOptions.h"

#include <filesystem>
#include <iosfwd>

class Prefs;

// Runs the real scenes without a window: fixed frame time, a seed, a script, JSON Lines out.
class SimRunner {
public:
    SimRunner(SimOptions options, std::filesystem::path executableDir);
    int Run(std::ostream& out, std::ostream& err);

private:
    // A new installation that has already seen the help, so a scripted run is not paused one second in.
    static Prefs FreshProfile();

    SimOptions options;
    std::filesystem::path executableDir;
};
