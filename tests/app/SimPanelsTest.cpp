/*
 * Scripted runs of the `sim` command check which panels are up, whether time runs, and what
 * clicks, keys and focus changes do to them. `Sim` writes the script to a temporary file, runs
 * level 1 unless told otherwise, and returns one parsed snapshot per frame. The tests can
 * therefore index snapshots by frame number and compare the frame before a command with the frame
 * that ran it. Refused clicks are found in the error text, since they don't change the exit code.
 */
#include "app/CommandLine.h"
#include "platform/TempDirectory.h"
#include "services/LocalizationReader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
struct SimRun {
    int code;
    // `Sim` asks for a snapshot on every frame, so `lines[n]` is the state after frame n.
    std::vector<nlohmann::json> lines;
    std::string err;
};

// A shipped level in sim, with a script given as text.
SimRun Sim(const std::string& script, std::vector<std::string> extra = {}) {
    const TempDirectory dir;
    const std::filesystem::path path = dir.Path() / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the run opens it.
    std::ofstream(path) << script;
    std::vector<std::string> args{"sim", "--level", "1", "--script", path.string(), "--snapshot-every", "1"};
    // Extra arguments come after the defaults because some of them repeat or override one: a later
    // `--level 90` has to win over level 1, and `--start-scene` has to win over the board.
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    LocalizationReader::Shared().Reset();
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
    // The path names a file that doesn't exist in a new, empty directory. That makes this a first
    // run, whereas leaving out `--prefs` gives a profile that skips the help.
    const SimRun run = Sim("", {"--frames", "120", "--prefs", (dir.Path() / "prefs.json").string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // The help isn't up from the start: it opens somewhere after frame 50 and then stops time.
    // `ShowHelp` ends at 1 in the test above too, so only the panel and the time scale tell the
    // two runs apart.
    EXPECT_EQ(run.lines[50]["panels"]["help"], false);
    EXPECT_EQ(run.lines.back()["panels"]["help"], true);
    EXPECT_EQ(run.lines.back()["timeScale"], 0.0);
    EXPECT_EQ(run.lines.back()["prefs"]["ShowHelp"], 1);
}

TEST(SimPanels, AClickPressesAVisibleButtonAndOtherwiseSaysWhyNothingHappened) {
    // Each way to refuse a click gets its own reason: an unknown name, a button on a closed panel,
    // and the pause button while its own panel is up. Two commands may share a frame, as the first
    // two do.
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
    // A click already shows in the snapshot of its own frame, so 109 is the last frame before the
    // pause and 110 the first one in it.
    EXPECT_EQ(run.lines[109]["panels"]["pause"], false);
    EXPECT_EQ(run.lines[110]["panels"]["pause"], true);
    EXPECT_EQ(run.lines[110]["timeScale"], 0.0);
    EXPECT_EQ(run.lines[130]["panels"]["pause"], false);
    EXPECT_EQ(run.lines[130]["timeScale"], 1.0);
}

TEST(SimPanels, LevelSelectFromPauseShowsTheFadeTarget) {
    // The run stops at 110 frames because only the start of the fade matters here. Until the click
    // at 105 the target is JSON null, which compares equal to `nullptr`.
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

namespace {
// What a change of the window's focus must leave alone while a panel holds the game.
nlohmann::json Held(const nlohmann::json& snapshot) {
    // Whole snapshots can't be compared, because values such as the frame number move on even
    // while a panel holds the game.
    return {{"panels", snapshot["panels"]},          {"stopLogic", snapshot["stopLogic"]},
            {"timeScale", snapshot["timeScale"]},    {"state", snapshot["player"]["state"]},
            {"lives", snapshot["player"]["lives"]},  {"fadingTo", snapshot["fadingTo"]},
            {"events", snapshot["events"]}};
}

// The panel must already be up on the frame before `focusAt`, because that frame is the reference.
// `reach` is joined directly to further script lines, so unless it is empty it has to end with a
// line break.
struct HeldCase {
    const char* name;
    std::vector<std::string> args;
    std::string reach;  // script lines that bring the panel up before the focus frame
    long focusAt;
    const char* panel;
    const char* leave;  // the panel's button that goes on from it
};
}  // namespace

TEST(SimPanels, LeavingTheWindowWhileAPanelHoldsTheGameChangesNothingAndTheWayOnStillWorks) {
    const std::string room =
        (std::filesystem::path(VELNA_SOURCE_ASSETS).parent_path() / "docs/screens/small-room.json").string();
    // This directory has to outlive the loop, as the help case keeps a path into it. It holds no
    // preferences file, which is what brings up the first-run help.
    const TempDirectory fresh;
    // Game over is reached without any input, by giving each frame a step of 0.25 so that time
    // passes quickly. Game complete needs the small room to be won as level 90.
    const std::vector<HeldCase> cases{
        {"game over", {"--frames", "300"}, "0 dt 0.25\n", 260, "gameOver", "GameOverReplayButton"},
        {"game complete",
         {"--level", "90", "--level-file", room, "--frames", "440"},
         "200 cmd Up\n",
         400,
         "gameComplete",
         "GameCompleteLevelSelectButton"},
        {"first-run help",
         {"--prefs", (fresh.Path() / "prefs.json").string(), "--frames", "140"},
         "",
         100,
         "help",
         "CloseHelpButton"},
    };
    for (const HeldCase& c : cases) {
        const long f = c.focusAt;
        const long leaveAt = f + 20;
        // With `focusAt` 100, focus goes out at 100 and returns at 101, and the button is clicked
        // at 120. Frames 100 to 119 are then compared with frame 99.
        const SimRun run = Sim(c.reach + std::to_string(f) + " focus out\n" + std::to_string(f + 1) +
                                   " focus in\n" + std::to_string(leaveAt) + " click " + c.leave + "\n",
                               c.args);
        ASSERT_EQ(run.code, 0) << c.name << ": " << run.err;
        const auto& before = run.lines[static_cast<size_t>(f - 1)];
        // Without this check, a case whose panel never opened could still pass the comparison,
        // with nothing being held.
        ASSERT_EQ(before["panels"][c.panel], true) << c.name;
        for (long frame = f; frame < leaveAt; ++frame) {
            EXPECT_EQ(Held(run.lines[static_cast<size_t>(frame)]), Held(before)) << c.name << " at " << frame;
        }
        const auto& left = run.lines[static_cast<size_t>(leaveAt)];
        // The block also holds numbers, such as the star count. Comparing with `true` lets those
        // through and still catches a panel that is up.
        for (const auto& [key, shown] : left["panels"].items()) {
            EXPECT_NE(shown, true) << c.name << ": " << key << " is up after " << c.leave;
        }
        EXPECT_EQ(left["timeScale"], 1.0) << c.name;
        EXPECT_EQ(left["stopLogic"], false) << c.name;
    }
}

TEST(SimPanels, LeavingTheWindowDuringPlayPausesAndComingBackLeavesThePausePanelUp) {
    const SimRun run = Sim("100 focus out\n101 focus in\n130 click ContinueButton\n", {"--frames", "140"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.lines[99]["panels"]["pause"], false);
    // These are the frame that loses focus, the one that regains it, and the last one before the
    // click on Continue.
    for (const size_t frame : {100u, 101u, 129u}) {
        EXPECT_EQ(run.lines[frame]["panels"]["pause"], true) << frame;
        EXPECT_EQ(run.lines[frame]["timeScale"], 0.0) << frame;
        EXPECT_EQ(run.lines[frame]["stopLogic"], true) << frame;
    }
    EXPECT_EQ(run.lines[130]["panels"]["pause"], false);
    EXPECT_EQ(run.lines[130]["timeScale"], 1.0);
}

TEST(SimPanels, NothingOpensThePausePanelWhileTheFadeFromGameOverRuns) {
    // The step goes back to 0.016666668 at frame 260, so that the fade spreads over many frames
    // instead of passing in a few large steps. Escape, a focus change and the pause key are then
    // tried in turn.
    const SimRun run = Sim("0 dt 0.25\n260 dt 0.016666668\n"
                           "270 key down escape\n271 key up escape\n"  // the game-over panel's way back
                           "280 key down escape\n281 key up escape\n"
                           "290 focus out\n291 focus in\n"
                           "295 key down pause\n296 key up pause\n",
                           {"--frames", "360"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines[269]["panels"]["gameOver"], true);
    ASSERT_EQ(run.lines[270]["fadingTo"], "LevelSelect");
    size_t frame = 270;
    // The loop also stops at the end of the run, so a fade that never finishes leaves `frame` at
    // 360 and fails the limit of 340 below.
    for (; frame < run.lines.size() && run.lines[frame]["scene"] != "LevelSelect"; ++frame) {
        EXPECT_EQ(run.lines[frame]["panels"]["pause"], false) << frame;
        EXPECT_EQ(run.lines[frame]["timeScale"], 1.0) << frame;
    }
    EXPECT_LT(frame, 270u + 70) << "the fade never ended";
}

// The ad loader's status lines keep their texts but are a developer's: F3 shows them in every scene.
TEST(SimPanels, TheStatusLinesAreHiddenUntilF3ShowsThemAndStayShownInTheNextScene) {
    const SimRun run = Sim("10 key down f3\n11 key up f3\n20 click Level1\n130 key down f3\n131 key up f3\n",
                           {"--start-scene", "LevelSelect", "--frames", "140"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto overlay = [&](std::size_t frame) { return run.lines[frame]["developerOverlay"]; };
    // The JSON library reads the list of pairs as an object and the inner one-string list as an
    // array. The text is there even while the overlay is hidden.
    EXPECT_EQ(overlay(9), (nlohmann::json{{"shown", false}, {"lines", {"Try load reward: attempt 1"}}}));
    EXPECT_EQ(overlay(10)["shown"], true);
    ASSERT_EQ(run.lines[129]["scene"], "MainGameDessert");
    EXPECT_EQ(overlay(129), (nlohmann::json{{"shown", true}, {"lines", {"Admob Reward Ready"}}}));
    EXPECT_EQ(overlay(130)["shown"], false);
    // A separate run without F3 starts with the overlay hidden, so the setting isn't carried from
    // one run to the next.
    EXPECT_EQ(Sim("", {"--frames", "10"}).lines.back()["developerOverlay"]["shown"], false);
}
