#pragma once

#include <filesystem>
#include <iosfwd>

// `velna-torvik bench`: times the capture, the enemies' grid reflection, a busy frame and a surface
// rebuild on one core, and prints the figures as one JSON object. Its boards read the game's files under
// `gameAssets`.
class BenchRunner {
public:
    static int Run(std::ostream& out, const std::filesystem::path& gameAssets);
};
