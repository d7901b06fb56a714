#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command line: the game itself, `sim` and `bench`.
class CommandLine {
public:
    static int Run(const std::vector<std::string>& args, const std::string& executablePath, std::ostream& out,
                   std::ostream& err);
    static const char* Usage();
};
