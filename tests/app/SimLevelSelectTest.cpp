/*
 * Each test runs the `sim` command inside the test process, through `CommandLine::Run`, and judges
 * it by its exit code, its error text and the JSON snapshots it prints. Arguments and an optional
 * frame-numbered script go in through `Sim`, which returns the parsed result; `SimWithProgress`
 * first writes a preferences file so that a run starts with some levels open. The exit code has to
 * be checked before the last snapshot is read, because a failed run may have left the list empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"

namespace fs = std::filesystem;

namespace {
struct SimRun {
    int code;
    std::vector<nlohmann::json> snapshots;
    std::string err;
};

// The arguments are taken by value because the script option and the leading `sim` are added to
// them here. An empty script adds no `--script` option at all. The temporary directory lives until
// the function returns, so the script file exists for the whole run.
SimRun Sim(std::vector<std::string> args, const std::string& script = {}) {
    const TempDirectory dir;
    const fs::path scriptFile = dir.Path() / "script.txt";
    if (!script.empty()) {
        TextFile::WriteAtomically(scriptFile, script);
        args.insert(args.end(), {"--script", scriptFile.string()});
    }
    args.insert(args.begin(), "sim");
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    // The shared reader outlives the run, as all tests live in one process. Without the reset, its
    // state would carry over into the next run.
    LocalizationReader::Shared().Reset();
    SimRun run{code, {}, err.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // Output is read as one JSON document per line. Any other text there makes `parse` throw,
        // which fails the test.
        run.snapshots.push_back(nlohmann::json::parse(line));
    }
    return run;
}
}  // namespace

TEST(SimLevelSelect, WithoutALevelTheRunStartsAtLevelSelectAsAFirstStart) {
    // The second argument list names the scene outright and the first leaves it out. Holding both
    // to the same expectations shows that level select is the default.
    for (const auto& args :
         {std::vector<std::string>{"--frames", "2"}, {"--frames", "2", "--start-scene", "LevelSelect"}}) {
        const SimRun run = Sim(args);
        ASSERT_EQ(run.code, 0) << run.err;
        const auto& last = run.snapshots.back();
        EXPECT_EQ(last["scene"], "LevelSelect");
        EXPECT_EQ(last["level"], 0);
        EXPECT_EQ(last["prefs"]["NumRuns"], 3);
        EXPECT_FALSE(last["prefs"].contains("LevelReached"));  // the default: only level 1 open
    }
}

TEST(SimLevelSelect, ClickingLevelOneFadesToItsBoardAndLogsTheStart) {
    // Level 2 is clicked first, while still locked. Had that click counted, the run would end on
    // another level or log a second event.
    const SimRun ok = Sim({"--frames", "90"}, "0 click Level2\n1 click Level1\n");
    ASSERT_EQ(ok.code, 0) << ok.err;
    const auto& last = ok.snapshots.back();
    EXPECT_EQ(last["scene"], "MainGameDessert");
    EXPECT_EQ(last["level"], 1);
    EXPECT_EQ(last["events"], nlohmann::json::array({"level_start"}));  // the locked level 2 logged nothing
}

TEST(SimLevelSelect, ALevelOnTheCommandLineStillStartsItsBoard) {
    const SimRun run = Sim({"--frames", "1", "--level", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.snapshots.back()["scene"], "MainGameWinter");
    EXPECT_EQ(run.snapshots.back()["events"], nlohmann::json::array());
}

TEST(SimLevelSelect, TheGridsKeysWorkFromAScriptAndEnterPressesTheFocusedLevel) {
    // No tile is clicked, so Enter can only act on the focus. Paging down and turning the wheel
    // must leave that focus on level 1, whose board is `MainGameDessert`.
    const SimRun run = Sim({"--frames", "80"},
                           "0 key down pagedown\n1 key up pagedown\n2 key down wheelup\n"
                           "3 key up wheelup\n4 key down enter\n5 key up enter\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.snapshots.back()["scene"], "MainGameDessert");
    EXPECT_EQ(run.snapshots.back()["events"], nlohmann::json::array({"level_start"}));
}

// A whole run through sim: level select, level 1 won by a script, the stars, and on to level 2.
TEST(SimLevelSelect, AScriptedRunWinsLevelOneAndGoesOnToLevelTwo) {
    const fs::path room = fs::path(VELNA_SOURCE_ASSETS).parent_path() / "docs/screens/small-room.json";
    const SimRun run = Sim({"--start-scene", "LevelSelect", "--level-file", room.string(), "--frames", "700",
                            "--snapshot-every", "10"},
                           "5 click Level1\n"
                           "200 cmd Up\n"  // the trail that fills the room
                           "500 click NextLevelButton\n");
    ASSERT_EQ(run.code, 0) << run.err;
    // Integer division maps a frame to its snapshot: 199 gives index 19 and 499 gives index 49.
    const auto at = [&run](int frame) { return run.snapshots[static_cast<size_t>(frame / 10)]; };
    EXPECT_EQ(at(199)["scene"], "MainGameDessert");
    EXPECT_EQ(at(499)["panels"]["levelComplete"], true);
    EXPECT_EQ(at(499)["panels"]["stars"], 3);
    EXPECT_EQ(at(499)["panels"]["starsLanded"], 3);
    EXPECT_EQ(at(499)["prefs"]["LevelReached"], 2);
    const auto& last = run.snapshots.back();
    EXPECT_EQ(last["scene"], "MainGameWinter1");
    EXPECT_EQ(last["level"], 2);
    const auto& events = last["events"];
    // Two levels are entered but only one start is counted, so going on with the next-level button
    // logs no `level_start` by the end of the run.
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_complete"), 1);
}

TEST(SimLevelSelect, ASecondTilePressedDuringTheFadeChangesNothing) {
    const TempDirectory dir;
    const fs::path prefs = dir.Path() / "prefs.json";
    // Level 2 must be open here. Otherwise its click at frame 20 would be refused for the lock,
    // and the test would say nothing about the fade begun at frame 5.
    ASSERT_TRUE(TextFile::WriteAtomically(prefs, R"({"ShowHelp": 1, "LevelReached": 3})"));
    const SimRun run =
        Sim({"--frames", "90", "--prefs", prefs.string()}, "5 click Level1\n20 click Level2\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto& last = run.snapshots.back();
    EXPECT_EQ(last["scene"], "MainGameDessert");
    EXPECT_EQ(last["level"], 1);
    EXPECT_EQ(last["events"], nlohmann::json::array({"level_start"}));
}

namespace {
// Level select on a profile that has opened every level up to `reached`.
SimRun SimWithProgress(int reached, const std::vector<std::string>& extra, const std::string& script) {
    const TempDirectory dir;
    const fs::path prefs = dir.Path() / "prefs.json";
    TextFile::WriteAtomically(prefs, "{\"LevelReached\": " + std::to_string(reached) + "}");
    std::vector<std::string> args{"--frames", "90", "--prefs", prefs.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Sim(args, script);
}
}  // namespace

TEST(SimLevelSelect, TheUnlockVideoOpensTheNextLevelUpToNinetyAndThenIsNoLongerOffered) {
    // The ad loads within the first second; its reward opens one level.
    for (const auto& [reached, expected] : {std::pair{88, 89}, {89, 90}}) {
        SCOPED_TRACE(reached);
        const SimRun run = SimWithProgress(reached, {}, "60 click UnlockByAdButton\n70 reward\n");
        ASSERT_EQ(run.code, 0) << run.err;
        // A click on a hidden or locked button only writes to the error text and leaves the exit
        // code at 0, so that text has to be searched as well.
        EXPECT_EQ(run.err.find("click does nothing"), std::string::npos) << run.err;
        EXPECT_EQ(run.snapshots.back()["prefs"]["LevelReached"], expected);
    }
    const SimRun open = SimWithProgress(90, {}, "60 click UnlockByAdButton\n");
    ASSERT_EQ(open.code, 0) << open.err;
    EXPECT_NE(open.err.find("button \"UnlockByAdButton\" is hidden"), std::string::npos) << open.err;
    EXPECT_EQ(open.snapshots.back()["ad"]["showing"], false);
}

TEST(SimLevelSelect, WithAdsOffTheUnlockButtonStaysButOffersNothing) {
    // Frame 0 ran the first reward check, which found no ad; frame 60 lies between two checks.
    const SimRun run =
        SimWithProgress(5, {"--ads", "off"}, "1 click UnlockByAdButton\n60 click UnlockByAdButton\n");
    ASSERT_EQ(run.code, 0) << run.err;
    // The prefix gives the script's line, not the frame. Expecting "locked" rather than "hidden"
    // is what shows that the button stays on the page.
    for (const char* line : {"script:1:", "script:2:"}) {
        EXPECT_NE(
            run.err.find(std::string(line) + " click does nothing: button \"UnlockByAdButton\" is locked"),
            std::string::npos)
            << run.err;
    }
    EXPECT_EQ(run.snapshots.back()["ad"]["showing"], false);
    EXPECT_EQ(run.snapshots.back()["prefs"]["LevelReached"], 5);
}
