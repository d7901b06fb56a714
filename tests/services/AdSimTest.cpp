/*
 * Runs the whole game through the command line's `sim` with a script of clicks and rewards, and
 * checks the ad, panel and player values in its snapshots. Sim writes the script to a temporary
 * directory, runs the command and parses the output, one JSON line for each frame. The script's
 * frame numbers therefore serve as indexes into the lines: a reward at 1260 shows in lines[1260].
 * The runs are repeatable, which lets one run find the frame that the next one uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/TempDirectory.h"
#include "services/LocalizationReader.h"

namespace {
struct SimRun {
    int code;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> lines;
};

// Level 1 in sim at 20 frames a second, so its clock runs out (game over) after 1200 frames.
SimRun Sim(const std::string& script, std::vector<std::string> extra = {}) {
    // Lives until the function returns, so the script is still on disk while the command runs.
    const TempDirectory dir;
    const std::filesystem::path path = dir.Path() / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the run reads it.
    std::ofstream(path) << script;
    std::vector<std::string> args{"sim",         "--level",          "1",    "--dt",
                                  "0.05",        "--frames",         "1300", "--script",
                                  path.string(), "--snapshot-every", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    // The run loads its language into a reader shared by the process, which must not carry over
    // into the next run.
    LocalizationReader::Shared().Reset();
    SimRun run{code, out.str(), err.str(), {}};
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        run.lines.push_back(nlohmann::json::parse(line));
    }
    return run;
}

// The clock's 60 seconds take 1200 frames of 0.05 s, which leaves some 50 for the panel to open.
// This is the last frame before the scripts' first command at 1250.
constexpr int kOver = 1249;  // the game-over panel is up
}  // namespace

TEST(AdSimTest, ARewardDuringGameOverContinuesTheLevelWithOrWithoutTheAdShowing) {
    for (const std::string& script :
         {std::string("1250 click RewardedVideoButton\n1260 reward\n"), std::string("1260 reward\n")}) {
        SCOPED_TRACE(script);
        const SimRun run = Sim(script);
        ASSERT_EQ(run.code, 0) << run.err;
        const auto& over = run.lines[kOver];
        ASSERT_EQ(over["panels"]["gameOver"], true);
        // Only the script that begins with the click at 1250 has an ad up just before the reward.
        EXPECT_EQ(run.lines[1259]["ad"]["showing"], script.starts_with("1250"));
        const auto& after = run.lines[1260];
        EXPECT_EQ(after["panels"]["gameOver"], false);
        EXPECT_EQ(after["ad"]["showing"], false);
        EXPECT_EQ(after["player"]["lives"], over["player"]["lives"].get<int>() + 1);
        // The frame of the reward may already take its 0.05 s off the new clock, which the
        // tolerance of 0.06 allows.
        EXPECT_NEAR(after["player"]["timeLeft"].get<double>(), 60, 0.06);
        EXPECT_EQ(after["player"]["score"], over["player"]["score"]);
        EXPECT_NEAR(after["player"]["timeTotal"].get<double>(), over["player"]["timeTotal"].get<double>(),
                    0.06);
    }
}

// On seed 3 the board's first load fails, so the panel opens with no ad; its own retry loads one.
TEST(AdSimTest, AnAdThatLoadsWhileTheGameOverPanelIsUpOffersTheContinue) {
    const std::vector<std::string> seed{"--seed", "3"};
    const SimRun quiet = Sim("", seed);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    const auto opened = std::find_if(quiet.lines.begin(), quiet.lines.end(),
                                     [](const auto& line) { return line["panels"]["gameOver"] == true; });
    ASSERT_NE(opened, quiet.lines.end());
    ASSERT_EQ((*opened)["ad"]["loaded"], false) << "the seed no longer fails the first load";
    // The search starts at the frame where the panel opened, so it finds the load made by the
    // panel's retry.
    const auto loaded = std::find_if(opened, quiet.lines.end(),
                                     [](const auto& line) { return line["ad"]["loaded"] == true; });
    ASSERT_NE(loaded, quiet.lines.end());

    // The click goes in one frame after the load was seen. The second run has the same seed and no
    // earlier command, so it is the same as the first up to that frame.
    const std::size_t frame = (*loaded)["frame"].get<std::size_t>() + 1;
    const SimRun run = Sim(std::to_string(frame) + " click RewardedVideoButton\n", seed);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("click does nothing"), std::string::npos) << run.err;
    EXPECT_EQ(run.lines[frame]["ad"]["showing"], true);
}

TEST(AdSimTest, ARunWithAdsGivesTheSameSnapshotsEveryTime) {
    const std::string script = "1250 click RewardedVideoButton\n1300 reward\n";
    const SimRun first = Sim(script);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(Sim(script).out, first.out);
}

TEST(AdSimTest, AdsOffNeverLoadSoTheVideoButtonShowsNothing) {
    const SimRun run = Sim("1250 click RewardedVideoButton\n", {"--ads", "off"});
    ASSERT_EQ(run.code, 0) << run.err;
    for (const auto& line : run.lines) {
        // Compares the whole object, so a new key in "ad" would fail here as well.
        ASSERT_EQ(line["ad"], (nlohmann::json{{"showing", false}, {"loaded", false}})) << line["frame"];
    }
    // A click on a hidden button does not fail the run: the code stays 0 and the reason goes to
    // the error stream.
    EXPECT_NE(run.err.find("RewardedVideoButton\" is hidden"), std::string::npos) << run.err;
    // The counterpart with ads on, showing that "loaded" does turn true in these snapshots.
    EXPECT_EQ(Sim("", {"--ads", "on"}).lines[100]["ad"]["loaded"], true);
}

TEST(AdSimTest, ABadAdsValueGivesItsReasonAndTheUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sim", "--ads", "maybe"}, {"--ads", "1"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(CommandLine::Run(args, VELNA_EXECUTABLE, out, err), 2);
        EXPECT_NE(err.str().find("bad value \"" + args.back() + "\" for --ads\n"), std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find("[--ads on|off]"), std::string::npos) << err.str();
    }
}
