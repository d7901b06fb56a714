#include "app/CommandLine.h"
#include "platform/TempDirectory.h"
#include "scenes/GameScenes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
struct SimRun {
    int code;
    std::vector<nlohmann::json> lines;
    std::string err;
};

// A shipped level in sim, with a script given as text.
SimRun Sim(const std::string& script, std::vector<std::string> extra = {}) {
    const TempDirectory dir;
    const std::filesystem::path path = dir.Path() / "script.txt";
    std::ofstream(path) << script;
    std::vector<std::string> args{"sim", "--level", "1", "--script", path.string(), "--snapshot-every", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    GameScenes::ResetStatics();
    SimRun run{code, {}, err.str()};
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        run.lines.push_back(nlohmann::json::parse(line));
    }
    return run;
}
}  // namespace

TEST(SimPanels, EverySnapshotSaysWhichPanelsAreUpAndAFreshProfileSkipsTheFirstRunHelp) {
    const SimRun run = Sim("", {"--frames", "120"});
    ASSERT_EQ(run.code, 0) << run.err;
    for (const auto& line : run.lines) {
        const auto& panels = line["panels"];
        for (const char* key : {"help", "pause", "gameOver", "levelComplete", "gameComplete"}) {
            EXPECT_EQ(panels[key], false) << key;
        }
        EXPECT_EQ(panels["stars"], 0);
        EXPECT_EQ(line["timeScale"], 1.0);
    }
    EXPECT_EQ(run.lines.back()["prefs"]["ShowHelp"], 1);
}

TEST(SimPanels, AMissingPrefsFileIsATrueFirstRunWithTheHelpOpen) {
    const TempDirectory dir;
    const SimRun run = Sim("", {"--frames", "120", "--prefs", (dir.Path() / "prefs.json").string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.lines[50]["panels"]["help"], false);
    EXPECT_EQ(run.lines.back()["panels"]["help"], true);
    EXPECT_EQ(run.lines.back()["timeScale"], 0.0);
    EXPECT_EQ(run.lines.back()["prefs"]["ShowHelp"], 1);
}

TEST(SimPanels, AClickPressesAVisibleButtonAndOtherwiseSaysWhyNothingHappened) {
    const SimRun run =
        Sim("100 click NoSuchButton\n100 click ContinueButton\n110 click PauseButton\n"
            "120 click PauseButton\n130 click ContinueButton\n",
            {"--frames", "140"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("script:1: click does nothing: no button named \"NoSuchButton\""),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("script:2: click does nothing: button \"ContinueButton\" is hidden"),
              std::string::npos);
    EXPECT_NE(run.err.find("script:4: click does nothing: button \"PauseButton\" is locked"),
              std::string::npos);
    EXPECT_EQ(run.lines[109]["panels"]["pause"], false);
    EXPECT_EQ(run.lines[110]["panels"]["pause"], true);
    EXPECT_EQ(run.lines[110]["timeScale"], 0.0);
    EXPECT_EQ(run.lines[130]["panels"]["pause"], false);
    EXPECT_EQ(run.lines[130]["timeScale"], 1.0);
}

TEST(SimPanels, LevelSelectFromPauseShowsTheFadeTarget) {
    const SimRun run = Sim("100 click PauseButton\n105 click PauseLevelSelectButton\n", {"--frames", "110"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.lines[104]["fadingTo"], nullptr);
    EXPECT_EQ(run.lines[105]["fadingTo"], "LevelSelect");
}

TEST(SimPanels, ClickFlipsAToggleByName) {
    const SimRun run = Sim("10 click MusicToggle\n20 click CameraSwayToggle\n",
                           {"--start-scene", "LevelSelect", "--frames", "30"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.lines.back()["prefs"]["MusicOn"], 0);
    EXPECT_NE(run.err.find("click does nothing: button \"CameraSwayToggle\" is hidden"), std::string::npos)
        << run.err;  // the options screen is closed
}

// The ad loader's status lines keep their texts but are a developer's: F3 shows them in every scene.
TEST(SimPanels, TheStatusLinesAreHiddenUntilF3ShowsThemAndStayShownInTheNextScene) {
    const SimRun run = Sim("10 key down f3\n11 key up f3\n20 click Level1\n130 key down f3\n131 key up f3\n",
                           {"--start-scene", "LevelSelect", "--frames", "140"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto overlay = [&](int frame) { return run.lines[frame]["developerOverlay"]; };
    EXPECT_EQ(overlay(9), (nlohmann::json{{"shown", false}, {"lines", {"Try load reward: attempt 1"}}}));
    EXPECT_EQ(overlay(10)["shown"], true);
    ASSERT_EQ(run.lines[129]["scene"], "MainGameDessert");
    EXPECT_EQ(overlay(129), (nlohmann::json{{"shown", true}, {"lines", {"Admob Reward Ready"}}}));
    EXPECT_EQ(overlay(130)["shown"], false);
    EXPECT_EQ(Sim("", {"--frames", "10"}).lines.back()["developerOverlay"]["shown"], false);
}
