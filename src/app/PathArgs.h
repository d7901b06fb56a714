#pragma once

#include <string>
#include <vector>

// Checks the paths of a command line before the run starts, so a typo fails at once with its reason
// rather than after a whole run, or not at all.
class PathArgs {
public:
    enum class Use {
        WrittenFile,    // written by the run (--screenshot, --record, --snapshot): its folder must exist
        StoreFile,      // read and rewritten (--prefs): absent or a regular file
        ReadFolder,     // read from (--assets): an existing folder
        WrittenFolder,  // written into, made when absent (--data-dir): not a file
    };
    struct Arg {
        const char* option;
        std::string path;  // empty: not given
        Use use;
    };

    // The first problem as "OPTION: cannot write PATH: reason"; empty when every given path can serve.
    static std::string Problem(const std::vector<Arg>& args);

private:
    static std::string ProblemOf(const Arg& arg);
};
