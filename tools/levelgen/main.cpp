// levelgen: designs the 90 shipped levels and writes them as OUTDIR/1.json .. OUTDIR/90.json.
// The output only depends on this code, so running it again gives the same bytes.

#include "LevelDesigner.h"
#include "LevelFile.h"
#include "LevelValidator.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int UsageError = 2;

void PrintUsage() {
    std::cerr << "usage: levelgen OUTDIR        write OUTDIR/1.json .. OUTDIR/90.json\n"
                 "       levelgen --show FILE   print a level file as a picture\n";
}

// One line of cell counts for a level, printed by Generate after that level's file is written.
std::string Summary(int level, const LevelCanvas& canvas) {
    std::ostringstream line;
    line << "level " << level << ": open " << canvas.OpenCellCount() << ", balls "
         << canvas.Count(CellCode::Ball) << ", heavy " << canvas.Count(CellCode::HeavyBall) << ", harvesters "
         << canvas.Count(CellCode::Harvester) << ", super " << canvas.Count(CellCode::SuperBall);
    return line.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode stops Windows from turning newlines into CR LF, which would make the files
    // differ between platforms.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // One test after the write catches both a failed open and a failed write, since the stream
    // keeps its error state.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

int Generate(const std::filesystem::path& outDir) {
    const std::vector<LevelCanvas> levels = LevelDesigner().DesignAll();
    // The set is checked as a whole before the output directory is touched, so a single problem
    // leaves existing files as they were.
    const std::vector<std::string> problems = LevelValidator().CheckSet(levels);
    if (!problems.empty()) {
        for (const std::string& problem : problems) {
            std::cerr << "levelgen: " << problem << '\n';
        }
        std::cerr << "levelgen: " << problems.size() << " problems, nothing written\n";
        return 1;
    }
    std::filesystem::create_directories(outDir);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Files count from 1: levels[0] becomes 1.json.
        const int level = static_cast<int>(i) + 1;
        WriteFile(outDir / (std::to_string(level) + ".json"), LevelFile::ToJson(levels[i]));
        std::cout << Summary(level, levels[i]) << '\n';
    }
    std::cout << "wrote " << levels.size() << " levels to " << outDir.string() << '\n';
    return 0;
}

int Show(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::cout << LevelFile::FromJson(text.str()).Picture();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Skips the program name, so args[0] is the first real argument.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--show") {
            return Show(args[1]);
        }
        // A lone argument starting with a dash is not taken as a directory, so a mistyped option
        // or --show without a file ends at the usage text.
        if (args.size() == 1 && !args[0].starts_with("-")) {
            return Generate(args[0]);
        }
    } catch (const std::exception& error) {
        // Failures at run time exit with 1, as rejected levels do; UsageError, 2, is kept for a
        // wrong command line.
        std::cerr << "levelgen: " << error.what() << '\n';
        return 1;
    }
    PrintUsage();
    return UsageError;
}
