/*
 * Drives the built program through the shell and compares what it leaves in files. The first test
 * plays a script in a window, records the input, then runs the command from the recording's header
 * through sim and expects the same last snapshot, byte for byte. The second checks that a
 * recording path that cannot be written is refused. Both work in a temporary directory and read
 * the error output back for their messages.
 */
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

#include <sys/wait.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Swipes, keys, leaving the window and coming back, the pause button and back, and frame times that
// change along the way.
constexpr const char* kDrive =
    "20 swipe 640 360 640 520 4\n"
    "60 key down left\n"
    "61 key up left\n"
    "80 dt 0.03\n"
    "90 swipe 640 360 900 360\n"
    "100 focus out\n"
    "101 focus in\n"
    "103 click ContinueButton\n"
    "130 click PauseButton\n"
    "150 click ContinueButton\n"
    "160 dt 0.0125\n"
    "165 key down down\n"
    "167 key up down\n"
    "200 swipe 640 360 400 360 3\n";
constexpr long kFrames = 260;

// Returns the raw wait status: 0 is a normal exit with code 0, and another value has to be decoded
// before it is compared with an exit code.
int Shell(const std::string& command) {
    // The GL driver and D-Bus keep allocations until exit, which a sanitizer build would call leaks.
    return std::system(("ASAN_OPTIONS=detect_leaks=0 " + command).c_str());
}

std::string ReadAll(const fs::path& path) {
    std::string text;
    TextFile::Read(path, &text);
    return text;
}

// The command the recording's header gives, with the program as built.
std::string ReplayCommand(const std::string& recording) {
    const std::string program = "velna-torvik sim ";
    const size_t at = recording.find("#   " + program);
    if (at == std::string::npos) {
        return {};
    }
    // Skips the four characters of "#   " and the program's name with sim, so what is left of the
    // line is the arguments; VELNA_EXECUTABLE then takes the name's place.
    const size_t from = at + 4 + program.size();
    return std::string(VELNA_EXECUTABLE) + " sim " +
           recording.substr(from, recording.find('\n', from) - from);
}
}  // namespace

TEST(ReplayWindow, ARecordedWindowRunReplaysInSimToTheSameSnapshot) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const TempDirectory dir;
    const fs::path drive = dir.Path() / "drive.txt";
    const fs::path recording = dir.Path() / "recorded.txt";
    const fs::path snapshot = dir.Path() / "window.json";
    ASSERT_TRUE(TextFile::WriteAtomically(drive, kDrive));
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "prefs.json", R"({"ShowHelp": 1})"));  // as sim's own
    std::ostringstream window;
    // Streaming a path puts it in quotes, which keeps a directory with spaces one shell argument.
    window << "xvfb-run -a -s \"-screen 0 1280x720x24\" " << VELNA_EXECUTABLE
           << " --level 3 --seed 5 --no-sound"
           << " --prefs " << dir.Path() / "prefs.json"
           << " --data-dir " << dir.Path() << " --script " << drive << " --record " << recording
           << " --snapshot " << snapshot << " --frames " << kFrames << " 2> "
           << dir.Path() / "window-err.txt";
    ASSERT_EQ(Shell(window.str()), 0) << ReadAll(dir.Path() / "window-err.txt");

    const std::string recorded = ReadAll(recording);
    // The leading newline ties a match to the start of a line, so frame 20 is not found inside
    // 120. The script's swipe is expected as the touches it made.
    for (const char* line :
         {"\n20 touch begin ", "\n60 key down left\n", "\n80 dt 0.03\n", "\n100 focus out\n", "\n101 focus in\n",
          "\n130 click PauseButton\n", "\n150 click ContinueButton\n", "\n259 dt 0.0125\n"}) {
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in\n" << recorded;
    }
    const std::string replay = ReplayCommand(recorded);
    ASSERT_FALSE(replay.empty()) << recorded;
    EXPECT_NE(replay.find("--frames 260 "), std::string::npos) << replay;
    ASSERT_EQ(Shell(replay + " > " + (dir.Path() / "sim.txt").string() + " 2> " +
                    (dir.Path() / "sim-err.txt").string()),
              0)
        << replay << "\n"
        << ReadAll(dir.Path() / "sim-err.txt");

    const std::string simOut = ReadAll(dir.Path() / "sim.txt");
    // Searching from size - 2 steps over the final newline: in "a\nb\n" it starts at b, finds the
    // newline at 1 and leaves "b\n". With a single line rfind gives npos, and npos + 1 is 0, so
    // the whole text is kept.
    const std::string lastLine = simOut.substr(simOut.rfind('\n', simOut.size() - 2) + 1);
    const std::string windowLast = ReadAll(snapshot);
    EXPECT_EQ(lastLine, windowLast);
    const auto last = nlohmann::json::parse(windowLast);
    EXPECT_EQ(last["frame"], kFrames - 1);
    EXPECT_EQ(last["scene"], "MainGame");
    EXPECT_FALSE(last["panels"]["pause"].get<bool>()) << "the pause was left again";
    // 240 frames of 1/60 s make 4 s.
    EXPECT_GT(last["time"].get<double>(), (kFrames - 20) / 60.0) << "the longer frames count";
}

TEST(ReplayWindow, ARecordingThatCannotBeWrittenStopsBeforeAnyWindowWithOneLine) {
    const TempDirectory dir;
    const fs::path err = dir.Path() / "err.txt";
    const std::string command = std::string(VELNA_EXECUTABLE) + " --no-sound --record /nonexistent/dir/run.txt" +
                                " --prefs " + (dir.Path() / "prefs.json").string() + " --data-dir " +
                                dir.Path().string() + " 2> " + err.string();
    const int status = Shell(command);
    // The exit code can be read only after a normal exit, not after a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // The start-up log may come first.
    const std::string reason = "velna-torvik: --record: cannot write /nonexistent/dir/run.txt: ";
    EXPECT_NE(ReadAll(err).find(reason), std::string::npos) << ReadAll(err);
}
