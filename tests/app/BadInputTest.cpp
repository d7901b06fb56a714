/*
 * Starts the real program through a shell with damaged or unusable input and checks the exit code,
 * the message and the standard output. Each case is a row of a table: a BadFile row writes one
 * file, while a BadRun row lays out whatever it needs in the run's directory. Damaged preferences
 * or records are set aside and play goes on with exit 0, a bad level file ends with 3, and a bad
 * script or an unusable path option ends with 2. The program's output is caught in files in the
 * same temporary directory, which has to last until they are read.
 */
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <random>
#include <sys/wait.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {
struct Exit {
    bool crashed = false;
    int code = -1;
    std::string out;
    std::string err;
};

// Single quotes make the shell take spaces, dollar signs and the like as they stand.
std::string Quoted(const std::string& arg) {
    return "'" + arg + "'";  // test paths hold no quote
}

// The real executable, as a player's shell would start it.
Exit RunProgram(const std::vector<std::string>& args, const fs::path& dir, const std::string& input = "") {
    std::string command = Quoted(VELNA_EXECUTABLE);
    for (const std::string& arg : args) {
        command += " " + Quoted(arg);
    }
    // Without a file the program inherits the standard input of the test process.
    if (!input.empty()) {
        command += " < " + Quoted(input);
    }
    // The names `out` and `err` are taken in the run's directory, so no case may use them for its
    // own files.
    command += " > " + Quoted((dir / "out").string()) + " 2> " + Quoted((dir / "err").string());
    const int status = std::system(command.c_str());
    Exit result;
    result.crashed = !WIFEXITED(status);
    // system() gives a wait status, not the exit code: on Linux a program that exits with 3 gives
    // 768, and WEXITSTATUS turns that back into 3. It has a meaning only when WIFEXITED holds,
    // hence the -1 otherwise.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    TextFile::Read(dir / "out", &result.out);
    TextFile::Read(dir / "err", &result.err);
    return result;
}

std::string Garbage(size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes;
    for (size_t i = 0; i < size; ++i) {
        // The cast keeps the low byte of each number, so control characters, line breaks and bytes
        // above 0x7f can all come up.
        bytes += static_cast<char>(random());
    }
    return bytes;
}

std::string HalfOfShippedLevel() {
    std::string level;
    TextFile::Read(fs::path(VELNA_SOURCE_ASSETS) / "Levels" / "85.json", &level);
    // The cut drops the closing brackets, so what is left starts like a real level but cannot be
    // complete JSON.
    return level.substr(0, level.size() / 2);
}

struct BadFile {
    const char* name;
    const char* file;     // where it goes in the run's directory
    std::string content;  // what it holds
    // A function, because the table is built before the test has made its directory and knows the
    // path.
    std::function<std::vector<std::string>(const fs::path&)> args;
    int code;            // the documented exit code
    const char* reason;  // part of the message
};

// GoogleTest finds this by the argument's type and prints the row's name in place of its raw
// bytes. It has to stay in the same namespace as BadFile.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> Sim(std::vector<std::string> extra) {
    // Frames count from 0, so a run of 3 that goes through ends with the `"frame":2` the test
    // looks for.
    std::vector<std::string> args{"sim", "--level", "85", "--frames", "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

class BadInputTest : public ::testing::TestWithParam<BadFile> {};
}  // namespace

TEST_P(BadInputTest, GivesAClearMessageNamingTheFileAndTheDocumentedExit) {
    const BadFile& c = GetParam();
    const TempDirectory dir;
    const fs::path file = dir.Path() / c.file;
    // A case may put its file in a subfolder, as `data/records.json` does, and that folder has to
    // exist before the write.
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(TextFile::WriteAtomically(file, c.content));

    const Exit run = RunProgram(c.args(dir.Path()), dir.Path());
    ASSERT_FALSE(run.crashed) << run.err;
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_THAT(run.err, HasSubstr(file.string()));
    EXPECT_THAT(run.err, HasSubstr(c.reason));
    // Bytes from a garbage file must not reach the player's terminal. Where char is signed, a byte
    // such as 0xe9 is negative and fails the first bound; where it is unsigned, it fails the
    // second.
    EXPECT_TRUE(std::ranges::all_of(run.err, [](char ch) { return ch == '\n' || (ch >= 0x20 && ch < 0x7f); }))
        << "the message is plain text: " << run.err;
    if (c.code == 0) {  // the game set the file aside and played on
        // Exactly one copy: none would mean the player's file was lost, and two that it was set
        // aside twice.
        EXPECT_EQ(TextFile::SetAsideCopies(file).size(), 1u);
        EXPECT_THAT(run.out, HasSubstr("\"frame\":2"));
    } else {
        EXPECT_EQ(run.out, "");
    }
}

// The last argument names each test after its row. GoogleTest needs these names to be unique and
// made of letters and digits, so a new row has to follow that.
INSTANTIATE_TEST_SUITE_P(Program, BadInputTest,
                         ::testing::Values(BadFile{"CorruptPrefs", "prefs.json", "{\"ShowHelp\": 1, \"Level",
                                                   [](const fs::path& d) {
                                                       return Sim({"--prefs", (d / "prefs.json").string()});
                                                   },
                                                   0, "preferences file"},
                                           BadFile{"GarbageRecords", "data/records.json", Garbage(600),
                                                   [](const fs::path& d) {
                                                       return Sim({"--data-dir", (d / "data").string()});
                                                   },
                                                   0, "records file"},
                                           BadFile{"LevelCutInHalf", "85.json", HalfOfShippedLevel(),
                                                   [](const fs::path& d) {
                                                       return Sim({"--level-file", (d / "85.json").string()});
                                                   },
                                                   3, "not valid JSON"},
                                           BadFile{"LevelNumberTooLarge", "85.json", "{\"data\": [1e400]}",
                                                   [](const fs::path& d) {
                                                       // The text is well formed, but 1e400 is beyond the
                                                       // largest double, about 1.8e308, so the parser
                                                       // refuses it as well.
                                                       return Sim({"--level-file", (d / "85.json").string()});
                                                   },
                                                   3, "not valid JSON"},
                                           BadFile{"GarbageScript", "script.txt", "0 cmd Up\n" + Garbage(400),
                                                   [](const fs::path& d) {
                                                       return Sim({"--script", (d / "script.txt").string()});
                                                   },
                                                   2, "script:2: "}),
                         [](const auto& test) { return std::string(test.param.name); });

namespace {
// Writes `size` bytes of script: a line that fits, then comments.
void WriteLargeScript(const fs::path& path, std::uintmax_t size) {
    std::ofstream out(path, std::ios::binary);
    // With its line break each comment takes 1024 bytes.
    const std::string comment(1023, '#');
    out << "0 cmd Up\n";
    // The count starts at 9, the length of the first line with its line break. The loop ends at or
    // just past `size`, so the file is never smaller than asked. As every line is a fair one, only
    // the size can be refused.
    for (std::uintmax_t written = 9; written < size; written += comment.size() + 1) {
        out << comment << "\n";
    }
}

std::vector<std::string> Window(std::vector<std::string> extra, const fs::path& dir) {
    // Preferences and data both go to the run's directory, so a window run does not touch the
    // files of whoever runs the tests.
    std::vector<std::string> args{"--no-sound", "--prefs", (dir / "prefs.json").string(), "--data-dir",
                                  dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

struct BadRun {
    const char* name;
    // Lays out what the run needs in the directory and gives its arguments.
    std::function<std::vector<std::string>(const fs::path&)> setUp;
    const char* input;   // a file in the directory fed to standard input, or ""
    int code;            // the documented exit code
    const char* reason;  // part of the message
};

void PrintTo(const BadRun& c, std::ostream* os) {
    *os << c.name;
}

class BadRunTest : public ::testing::TestWithParam<BadRun> {};
}  // namespace

TEST_P(BadRunTest, StopsBeforeTheRunWithOneLineAndTheDocumentedExit) {
    const BadRun& c = GetParam();
    const TempDirectory dir;
    // This comes before the program starts because it also writes the files that the arguments and
    // the input name.
    const std::vector<std::string> args = c.setUp(dir.Path());
    // An empty name stays empty, since joined to the directory it would give the directory itself,
    // and RunProgram would redirect from that.
    const std::string input = *c.input ? (dir.Path() / c.input).string() : "";

    const Exit run = RunProgram(args, dir.Path(), input);
    ASSERT_FALSE(run.crashed) << run.err;
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.reason));
    EXPECT_EQ(run.out, "");
    // Window() gives this path for the preferences, so a window run that got under way could leave
    // a file here.
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.json")) << "nothing ran";
}

// Rows that need a folder where a file belongs mostly pass the run's own directory, which is sure
// to exist.
INSTANTIATE_TEST_SUITE_P(
    Program, BadRunTest,
    ::testing::Values(
        BadRun{"SimScriptIsAFolder", [](const fs::path& d) { return Sim({"--script", d.string()}); }, "", 2,
               "not a regular file"},
        BadRun{"WindowScriptIsAFolder",
               [](const fs::path& d) { return Window({"--script", d.string()}, d); }, "", 2,
               "not a regular file"},
        BadRun{"ScriptOfLongSwipes",
               [](const fs::path& d) {
                   std::string swipes;
                   for (int i = 0; i < 10000; ++i) {
                       swipes += std::to_string(i) + " swipe 0 0 640 360 3600\n";
                   }
                   TextFile::WriteAtomically(d / "swipes.txt", swipes);
                   return Sim({"--script", (d / "swipes.txt").string()});
               },
               "", 2, "script:278: the script queues more than"},
        BadRun{"ScriptTooLarge",
               [](const fs::path& d) {
                   WriteLargeScript(d / "big.txt", TextFile::kScriptLimit + 1024);
                   return Sim({"--script", (d / "big.txt").string()});
               },
               "", 2, "big.txt: larger than 16384 KB"},
        BadRun{"StandardInputTooLarge",
               [](const fs::path& d) {
                   WriteLargeScript(d / "big.txt", TextFile::kScriptLimit + 1024);
                   // The dash takes the script from standard input, which RunProgram redirects
                   // from big.txt. The message therefore names standard input and not the file.
                   return Sim({"--script", "-"});
               },
               "big.txt", 2, "script: standard input: larger than 16384 KB"},
        BadRun{"LevelFileIsAFolder", [](const fs::path& d) { return Sim({"--level-file", d.string()}); }, "",
               3, "not a regular file"},
        BadRun{"LevelFileTooLarge",
               [](const fs::path& d) {
                   // The opening is 10 bytes, so with the spaces the file is 10 bytes over the
                   // limit. It is also never closed, so the expected message shows that the size
                   // is checked before the JSON is read.
                   const std::string level = "{\"data\": [" + std::string(TextFile::kLevelLimit, ' ');
                   TextFile::WriteAtomically(d / "85.json", level);
                   return Sim({"--level-file", (d / "85.json").string()});
               },
               "", 3, "85.json: larger than 1024 KB"},
        BadRun{"ScreenshotInAMissingFolder",
               [](const fs::path& d) {
                   return Window({"--screenshot", "/nonexistent/x.png", "--frames", "3"}, d);
               },
               "", 2, "--screenshot: cannot write /nonexistent/x.png: no such folder /nonexistent"},
        BadRun{"SnapshotIsAFolder",
               [](const fs::path& d) { return Window({"--snapshot", d.string(), "--frames", "3"}, d); }, "",
               2,
               "is a folder"},
        BadRun{"PrefsIsAFolder",
               [](const fs::path& d) {
                   // The folder carries the name given for the preferences file, so the path
                   // exists but cannot be written as a file.
                   fs::create_directory(d / "profile");
                   return Sim({"--prefs", (d / "profile").string()});
               },
               "", 2, "--prefs: cannot write"},
        BadRun{"AssetsMissing",
               [](const fs::path& d) { return Window({"--assets", (d / "none").string()}, d); }, "", 2,
               "--assets: cannot read"}),
    [](const auto& run) { return std::string(run.param.name); });
