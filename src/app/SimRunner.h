#pragma once

#include "app/SimOptions.h"

#include <filesystem>
#include <iosfwd>

// Runs the real scenes without a window: fixed frame time, a seed, a script, JSON Lines out.
class SimRunner {
public:
    SimRunner(SimOptions options, std::filesystem::path executableDir);
    int Run(std::ostream& out, std::ostream& err);

private:
    SimOptions options;
    std::filesystem::path executableDir;
};
