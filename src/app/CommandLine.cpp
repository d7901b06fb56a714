#include "app/CommandLine.h"

#include "app/BenchRunner.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"

#include <filesystem>
#include <ostream>

namespace {
constexpr int kExitUsage = 2;
constexpr const char* kVersion = "0.1.0";

int RunSim(const std::vector<std::string>& args, const std::string& executablePath, std::ostream& out,
           std::ostream& err) {
    std::string error;
    auto options = SimOptions::Parse(args, &error);
    if (!options) {
        err << "velna-torvik sim: " << error << "\n" << SimOptions::Usage();
        return kExitUsage;
    }
    const auto exeDir = std::filesystem::weakly_canonical(std::filesystem::absolute(executablePath)).parent_path();
    return SimRunner(*options, exeDir).Run(out, err);
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: velna-torvik [--help] [--version]\n"
           "       velna-torvik sim [options]      headless simulation, JSON Lines on stdout\n"
           "       velna-torvik bench              timings of the hot paths as one JSON object\n";
}

int CommandLine::Run(const std::vector<std::string>& args, const std::string& executablePath, std::ostream& out,
                     std::ostream& err) {
    if (!args.empty() && args[0] == "sim") {
        return RunSim({args.begin() + 1, args.end()}, executablePath, out, err);
    }
    if (args.size() == 1 && args[0] == "bench") {
        return BenchRunner::Run(out);
    }
    if (args.size() == 1 && args[0] == "--help") {
        out << "Velna Torvik 3D: capture the board, dodge the balls.\n" << Usage() << SimOptions::Usage();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "velna-torvik " << kVersion << "\n";
        return 0;
    }
    if (args.empty()) {
        err << "velna-torvik: the game window is not part of this build yet; "
               "try `velna-torvik sim --level 1`\n";
        return 1;
    }
    err << "velna-torvik: unknown argument \"" << args[0] << "\"\n" << Usage();
    return kExitUsage;
}
