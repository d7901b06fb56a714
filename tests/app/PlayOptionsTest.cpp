/*
 * Covers the way from command-line words to a window run and its timing report. PlayOptions::Parse
 * is tried on its own first, with good and bad arguments. CommandLine::Run then gets a callback in
 * place of the real window loop, so the scene, the level and the exit code can be checked without
 * a display. The RunStats tests feed it invented present times, which makes the frame rates exact
 * and independent of the machine.
 */
#include "app/CommandLine.h"
#include "app/PlayOptions.h"
#include "app/RunStats.h"
#include "app/ScriptPlayer.h"
#include "platform/Engine.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"
#include "ui/LevelManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

// One command line sets the options together, then an empty one shows the defaults, so a field
// that Parse never fills would show up in one half or the other.
TEST(PlayOptions, ReadsEveryWindowOption) {
    std::string error;
    const auto o = PlayOptions::Parse(
        {"--level", "21", "--fullscreen", "--size", "1024x768", "--seed", "9", "--no-sound", "--screenshot",
         "a.png", "--frames", "30", "--script", "s.txt", "--stats", "--prefs", "p.json", "--assets", "dir",
         "--record", "r.txt", "--snapshot", "s.json", "--no-vsync"},
        &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, 21);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_FALSE(o->sound);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->frames, 30);
    EXPECT_TRUE(o->stats);
    EXPECT_FALSE(o->vsync);
    EXPECT_EQ(o->record, "r.txt");
    EXPECT_EQ(o->snapshot, "s.json");
    EXPECT_TRUE(o->FixedStep());
    // Recording alone leaves the clock real: the recorder writes down whatever time each frame
    // took, so it needs no fixed step.
    EXPECT_FALSE(PlayOptions::Parse({"--record", "r.txt"}, &error)->FixedStep()) << "real time";
    const auto plain = PlayOptions::Parse({}, &error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->level);
    EXPECT_EQ(plain->width, 1280);
    EXPECT_EQ(plain->height, 720);
    EXPECT_FALSE(plain->FixedStep());
    EXPECT_TRUE(plain->vsync);
    // Of two options that contradict each other the later one counts.
    EXPECT_FALSE(PlayOptions::Parse({"--fullscreen", "--windowed"}, &error)->fullscreen);
}

TEST(PlayOptions, RejectsBadArgumentsWithAReason) {
    // Each row breaks one rule: a value out of range (levels 0 and 91), a value that is no number,
    // a missing or empty value, an unknown option, or a value after a switch that takes none.
    // `--screenshot a.png` is a good option in bad company: without `--frames` it is refused,
    // while the test above gives both.
    const std::vector<std::vector<std::string>> cases{
        {"--level", "0"},     {"--level", "91"},   {"--level", "x"},          {"--level"},
        {"--size", "1280"},   {"--size", "10x10"}, {"--size", "axb"},         {"--size", "1280x720x3"},
        {"--frames", "0"},    {"--frames", "-3"},  {"--screenshot", "a.png"}, {"--seed", "-1"},
        {"--level-file", ""}, {"--wings"},         {"--record"},              {"--snapshot", ""},
        {"--no-vsync", "on"}, {"--vsync"},
    };
    for (const auto& args : cases) {
        // A fresh string for each case, so the reason left by an earlier case cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(PlayOptions::Parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

namespace {
struct WindowCall {
    int calls = 0;
    std::string scene;
    int level = 0;
};

// Runs the command line with a callback that notes the active scene and level and returns 0 at
// once, so no frame is stepped. Counts add up in `seen` over several calls with the same object.
// The error text is handed back only when `err` is given.
int RunWindow(const std::vector<std::string>& args, WindowCall& seen, std::string* err = nullptr) {
    std::ostringstream out;
    std::ostringstream errors;
    const auto fake = [&seen](Engine& engine, ScriptPlayer&, const PlayOptions&, std::ostream&,
                              std::ostream&) {
        ++seen.calls;
        seen.scene = engine.ActiveScene()->Name();
        seen.level = LevelManager::CurrentLevel;
        return 0;
    };
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, errors, fake);
    // The reader is one object shared by the whole process, so it is reset after each run to keep
    // one test's texts from reaching the next.
    LocalizationReader::Shared().Reset();
    if (err) {
        *err = errors.str();
    }
    return code;
}
}  // namespace

TEST(CommandLineWindow, StartsAtLevelSelectOrTheBoardAsked) {
    const TempDirectory dir;
    const auto prefs = dir.Path() / "prefs.json";
    // A profile that has reached level 8, yet `--level 22` below still opens its board: an asked
    // level is not held to the progress made.
    ASSERT_TRUE(TextFile::WriteAtomically(prefs, R"({"LevelReached": 8})"));
    const std::string base[] = {"--prefs", prefs.string(), "--data-dir", dir.Path().string()};
    WindowCall seen;
    ASSERT_EQ(RunWindow({base[0], base[1], base[2], base[3]}, seen), 0);
    EXPECT_EQ(seen.scene, "LevelSelect");
    ASSERT_EQ(RunWindow({base[0], base[1], base[2], base[3], "--level", "22"}, seen), 0);
    EXPECT_EQ(seen.level, 22);
    EXPECT_EQ(seen.scene, "MainGameDessert");
    // Two runs into the same `seen`, one window each.
    EXPECT_EQ(seen.calls, 2);
}

TEST(CommandLineWindow, BadArgumentsAndMissingFilesExitTwoBeforeAnyWindow) {
    const std::vector<std::vector<std::string>> cases{
        {"--size", "big"}, {"--script", "/nonexistent/script.txt"}, {"--frames"}};
    for (const auto& args : cases) {
        WindowCall seen;
        std::string err;
        EXPECT_EQ(RunWindow(args, seen, &err), 2) << args[0];
        // Zero calls shows that the arguments and the script file are checked before the window
        // loop is entered.
        EXPECT_EQ(seen.calls, 0) << args[0];
        EXPECT_NE(err.find("velna-torvik"), std::string::npos) << err;
    }
}

// Plays the same level and seed twice, once through the window path with a stepping callback and
// once through `sim`, and compares the text of the last snapshot. Level, seed, frame count, step
// and starting profile have to agree on both sides, or the two drift apart.
TEST(CommandLineWindow, SnapshotWritesTheLastFrameAsSimPrintsIt) {
    const TempDirectory dir;
    const auto prefs = dir.Path() / "prefs.json";
    const auto snapshot = dir.Path() / "last.json";
    ASSERT_TRUE(TextFile::WriteAtomically(prefs, R"({"ShowHelp": 1})"));  // as sim's fresh profile
    constexpr long kFrames = 90;
    const auto stepping = [](Engine& engine, ScriptPlayer&, const PlayOptions&, std::ostream&,
                             std::ostream&) {
        for (long frame = 0; frame < kFrames; ++frame) {
            engine.Step(1.0f / 60.0f);
        }
        return 0;
    };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(CommandLine::Run({"--level", "4", "--seed", "8", "--prefs", prefs.string(), "--data-dir",
                                dir.Path().string(), "--snapshot", snapshot.string()},
                               VELNA_EXECUTABLE, out, err, stepping),
              0)
        << err.str();
    LocalizationReader::Shared().Reset();
    std::ostringstream simOut;
    ASSERT_EQ(CommandLine::Run({"sim", "--level", "4", "--seed", "8", "--frames", std::to_string(kFrames)},
                               VELNA_EXECUTABLE, simOut, err),
              0)
        << err.str();
    LocalizationReader::Shared().Reset();
    std::string written;
    // Read after Run has returned, as the snapshot shows the state after the callback's last step.
    ASSERT_TRUE(TextFile::Read(snapshot, &written));
    EXPECT_EQ(written, simOut.str());
    // Frames count from 0, so the last of 90 is 89.
    EXPECT_NE(written.find("\"frame\":89,"), std::string::npos) << written;
}

TEST(CommandLineWindow, WithoutAWindowBackendSaysToUseSim) {
    std::ostringstream out;
    std::ostringstream err;
    // No callback is passed here, so a window run ends with code 1 and points to `sim`.
    EXPECT_EQ(CommandLine::Run({"--level", "3"}, VELNA_EXECUTABLE, out, err), 1);
    EXPECT_NE(err.str().find("sim"), std::string::npos);
}

TEST(RunStats, MeanAndOnePercentLowFromPresentTimesForTheRunAndEachScene) {
    using namespace std::chrono;
    RunStats stats(RunStats::Clock::now());
    // Taken after the start time given to the constructor, so the time to the first frame cannot
    // come out negative.
    auto t = RunStats::Clock::now();
    stats.FramePresented(t, "LevelSelect", 30, true);
    for (int i = 0; i < 49; ++i) {
        stats.FramePresented(t += milliseconds(10), "LevelSelect", 30, true);
    }
    for (int i = 0; i < 50; ++i) {
        stats.FramePresented(t += milliseconds(10), "MainGame", 0, true);
    }
    stats.FramePresented(t += milliseconds(50), "MainGame", 0, true);  // one hitch in a hundred frame times
    EXPECT_EQ(stats.Frames(), 101);
    // 101 presents leave 100 frame times: 99 of 10 ms and one of 50 ms make 1.04 s.
    EXPECT_NEAR(stats.MeanFps(), 100 / 1.04, 0.01);
    // The slowest hundredth of 100 frame times is the single 50 ms hitch, and 1000 / 50 = 20.
    EXPECT_NEAR(stats.OnePercentLowFps(), 20, 0.01);
    EXPECT_GE(stats.FirstFrameMs(), 0);
    EXPECT_GT(RunStats::PeakRssMb(), 1);
    const auto json = nlohmann::json::parse(stats.Json(true));
    EXPECT_EQ(json["frames"], 101);
    EXPECT_EQ(json["fps1Low"], 20);
    EXPECT_TRUE(json.contains("firstFrameMs") && json.contains("peakRssMb")) << json;
    EXPECT_EQ(json["vsync"], true);
    const auto& menu = json["scenes"]["LevelSelect"];
    EXPECT_EQ(menu["frames"], 50);
    // Level select has 50 frames but 49 frame times, since the run's first present has none before
    // it. Each is 10 ms, so 100 a second.
    EXPECT_EQ(menu["fps"], 100);
    EXPECT_EQ(menu["frameCap"], 30);
    const auto& board = json["scenes"]["MainGame"];
    EXPECT_EQ(board["frames"], 51);
    // The first board frame is timed from level select's last present and counts for the board. 51
    // / 0.55 = 92.727, given to one decimal.
    EXPECT_NEAR(board["fps"].get<double>(), 92.7, 1e-9);  // 51 frame times in 0.55 s
    EXPECT_EQ(board["fps1Low"], 20);
    EXPECT_EQ(board["frameCap"], 0);
    EXPECT_EQ(nlohmann::json::parse(stats.Json(false))["vsync"], false);
    EXPECT_EQ(json["unfocusedFrames"], 0);
}

// A window without the focus waits 100 ms a frame on purpose: those frames say nothing of the game's speed.
TEST(RunStats, FramesWithoutTheFocusAreCountedApartAndLeftOutOfTheFrameRates) {
    using namespace std::chrono;
    RunStats stats(RunStats::Clock::now());
    auto t = RunStats::Clock::now();
    stats.FramePresented(t, "MainGame", 0, true);
    for (int i = 0; i < 100; ++i) {
        stats.FramePresented(t += milliseconds(10), "MainGame", 0, true);
    }
    for (int i = 0; i < 5; ++i) {
        stats.FramePresented(t += milliseconds(110), "MainGame", 0, false);
    }
    EXPECT_EQ(stats.Frames(), 106);
    EXPECT_EQ(stats.UnfocusedFrames(), 5);
    // Were the five slow frames counted, 105 frame times in 1.55 s would give about 67.7.
    EXPECT_NEAR(stats.MeanFps(), 100, 0.01);
    EXPECT_NEAR(stats.OnePercentLowFps(), 100, 0.01);
    const auto json = nlohmann::json::parse(stats.Json(false));
    EXPECT_EQ(json["unfocusedFrames"], 5);
    // Five waits of 110 ms each.
    EXPECT_EQ(json["unfocusedMs"], 550);
    EXPECT_EQ(json["scenes"]["MainGame"]["fps"], 100);
    EXPECT_EQ(json["scenes"]["MainGame"]["fps1Low"], 100);
}

// Level select holds 30 frames a second whatever they cost; the work of its frames says what they cost.
TEST(RunStats, WorkIsEachFrameFromItsStartToItsPresentLeavingOutTheWaitForTheCap) {
    using namespace std::chrono;
    RunStats stats(RunStats::Clock::now());
    auto t = RunStats::Clock::now();
    stats.FrameStarted(t);
    stats.FramePresented(t += milliseconds(4), "LevelSelect", 30, true);
    for (int i = 0; i < 10; ++i) {
        // The 30 ms before the start stand for the wait at the cap. A frame time is then 30 + 4 =
        // 34 ms, or 29.4 a second, while its work is 4 ms.
        stats.FrameStarted(t += milliseconds(30));
        stats.FramePresented(t += milliseconds(4), "LevelSelect", 30, true);
    }
    for (int i = 0; i < 10; ++i) {
        // Starts at the moment of the last present, so there is no wait and the 12 ms of work are
        // the whole frame time: 1000 / 12 = 83.3.
        stats.FrameStarted(t);
        stats.FramePresented(t += milliseconds(12), "MainGame", 0, true);
    }
    const auto json = nlohmann::json::parse(stats.Json(false));
    EXPECT_EQ(json["scenes"]["LevelSelect"]["fps"], 29.4);
    EXPECT_EQ(json["scenes"]["LevelSelect"]["workMs"], 4);
    EXPECT_EQ(json["scenes"]["LevelSelect"]["workFps"], 250);  // what it could draw uncapped
    EXPECT_EQ(json["scenes"]["LevelSelect"]["workFps1Low"], 250);
    EXPECT_EQ(json["scenes"]["MainGame"]["workMs"], 12);
    EXPECT_EQ(json["scenes"]["MainGame"]["workFps"], 83.3);
    EXPECT_EQ(json["workMs"], 12);  // the median of the run
}
