#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `velna-torvik check-level FILE [--level N]`: a level file's faults and, when it has none, the bot's
// games on it, as one JSON object. Exit 0 for a playable level, 3 for one that is not.
class CheckLevel {
public:
    static int Run(const std::vector<std::string>& args, const std::filesystem::path& executableDir,
                   std::ostream& out, std::ostream& err);
    static const char* Usage();
};
