/*
 * Works the game's screens with key presses alone and checks where the focus goes. A test
 * describes a KeyWalk, Walk turns it into a `sim` script and runs it, and the Walked it returns
 * holds the focused control and the snapshot after each key. The tests then compare the whole path
 * of the focus with the expected one, and look into single snapshots for what a key changed.
 * Repeat, Joined and LevelNames build the long lists of keys and names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LanguageChoice.h"

namespace fs = std::filesystem;

// Every screen worked by keys alone in `sim`: each key goes down and up again, four frames apart, and the
// snapshot two frames later names the focused control.
namespace {
// Frames from one key to the next. A key at frame 120 goes down at 120 and up at 121, is read at
// 122, and the next goes down at 124.
constexpr int kKeyFrames = 4;

// The defaults suit a walk that begins at level select, so a test names just the fields it
// changes. `start` has to leave the screen time to appear before the first key.
struct KeyWalk {
    int start = 120;                 // the frame of the first key
    std::vector<std::string> keys{};  // `sim` key names
    std::vector<std::string> args{};  // more of the command line
    std::string script{};             // more script lines, before the keys
    std::string records{};            // the records file to start with, if any
};

struct Walked {
    std::vector<nlohmann::json> all;    // a snapshot a frame
    std::vector<nlohmann::json> after;  // the snapshot after each key
    std::vector<std::string> focus;     // the focused control after each key, "" for none
    std::string err;
};

// Each walk gets a data folder of its own, so records and preferences do not pass from one walk to
// another. A run that ends with an error fails the test here, and the walk is still returned with
// what was printed.
Walked Walk(const KeyWalk& walk) {
    const TempDirectory dir;
    std::string script = walk.script;
    for (size_t i = 0; i < walk.keys.size(); ++i) {
        const int frame = walk.start + kKeyFrames * static_cast<int>(i);
        // The keys follow the walk's own script lines. Those lie at earlier frames, as with `90
        // cmd Up` before a first key at 330, so the script stays in order of time.
        script += std::to_string(frame) + " key down " + walk.keys[i] + "\n" + std::to_string(frame + 1) +
                  " key up " + walk.keys[i] + "\n";
    }
    TextFile::WriteAtomically(dir.Path() / "script.txt", script);
    if (!walk.records.empty()) {
        // The records are copied under the name they have in the data folder, so the walk leaves
        // its source file as it is.
        fs::copy_file(walk.records, dir.Path() / "records.json");
    }
    // The last key is read two frames after it goes down, and the run goes on for four. With 58
    // keys from frame 120 that is 352 frames: the last key at 348, read at 350.
    const int frames = walk.start + kKeyFrames * static_cast<int>(walk.keys.size());
    std::vector<std::string> args{"sim",          "--frames",      std::to_string(frames),
                                  "--script",     (dir.Path() / "script.txt").string(),
                                  "--data-dir",   dir.Path().string(),
                                  "--snapshot-every", "1"};
    // The test's own arguments come after the common ones.
    args.insert(args.end(), walk.args.begin(), walk.args.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    EXPECT_EQ(code, 0) << err.str();
    std::vector<nlohmann::json> snapshots;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        snapshots.push_back(nlohmann::json::parse(line));
    }
    Walked walked{snapshots, {}, {}, err.str()};
    for (size_t i = 0; i < walk.keys.size(); ++i) {
        const size_t frame = static_cast<size_t>(walk.start) + kKeyFrames * i + 2;
        // A run that ended early stops the loop, and `after` and `focus` stay shorter than the
        // keys. Tests that index into them therefore assert the whole focus path first where they
        // can.
        if (frame >= snapshots.size()) {
            ADD_FAILURE() << "no snapshot of frame " << frame;
            break;
        }
        const auto& focus = snapshots[frame]["focus"];
        walked.after.push_back(snapshots[frame]);
        walked.focus.push_back(focus.is_string() ? focus.get<std::string>() : "");
    }
    return walked;
}

std::vector<std::string> Repeat(const std::string& key, int times) {
    return std::vector<std::string>(static_cast<size_t>(times), key);
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

std::string Source(const std::string& path) {
    return (fs::path(VELNA_SOURCE_ASSETS).parent_path() / path).string();
}

// How often the clip started over the whole walk.
long Started(const Walked& walked, const std::string& clip) {
    long times = 0;
    for (const auto& snapshot : walked.all) {
        const auto& started = snapshot["audio"]["started"];
        // A snapshot lists the clips started in its frame, and there is a snapshot for each frame,
        // so the sum misses none and counts none twice.
        times += std::count(started.begin(), started.end(), clip);
    }
    return times;
}

// Both ends are included: 2 to 50 gives 49 names.
std::vector<std::string> LevelNames(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) {
        names.push_back("Level" + std::to_string(n));
    }
    return names;
}
}  // namespace

TEST(SimKeys, TabWalksEveryControlOfLevelSelectAndComesRoundAndTheArrowsGoTheirWay) {
    // 49 levels, eight other buttons and Level1 again make 58 steps. The first Tab reaches Level2,
    // so the walk sets out from Level1 and has to end there.
    const Walked tabs = Walk({.keys = Repeat("tab", 58)});
    const std::vector<std::string> expected =
        Joined({LevelNames(2, 50),
                {"MyLevelsButton", "UnlockByAdButton", "SoundToggle", "MusicToggle", "CreateButton",
                 "ScoresButton", "OptionsButton", "QuitButton", "Level1"}});
    EXPECT_EQ(tabs.focus, expected);

    // Arrows go by place and Backtab by order. Down from Level2 reaches Level12, the level under
    // it in rows of ten, and up comes back the same way.
    const Walked arrows = Walk({.keys = {"right", "down", "up", "up", "right", "right", "right", "right",
                                         "left", "backtab", "backtab", "backtab", "down"}});
    // Down from the switches goes to what stands in line under them: My levels at the footer's left.
    const std::vector<std::string> path{"Level2",        "Level12",      "Level2",        "MusicToggle",
                                        "CreateButton",  "ScoresButton", "OptionsButton", "QuitButton",
                                        "OptionsButton", "ScoresButton", "CreateButton",  "MusicToggle",
                                        "MyLevelsButton"};
    EXPECT_EQ(arrows.focus, path);
}

TEST(SimKeys, TheOptionsScreenItsSwitchesLanguagesAndHelpPageAreWorkedByKeys) {
    std::vector<std::string> languages;
    // The names are taken from the game's own list, so a new language lengthens the walk without a
    // change to this test.
    for (const LanguageChoice::Language& language : LanguageChoice::All()) {
        languages.push_back(std::string("LanguageButton_") + language.name);
    }
    // Tabs from the first switch to the help button: the sway switch, two volume sliders, the
    // languages and the button itself. One Tab more reaches the close button, and Backtab then
    // steps back to help.
    const int toHelp = 4 + static_cast<int>(languages.size());
    const Walked walk = Walk({.keys = Joined({{"backtab", "backtab", "enter", "enter"},
                                               Repeat("tab", toHelp + 1),
                                               {"backtab", "enter", "escape", "escape"}})});
    // The two Escapes at the end close one layer each. The first leaves the help page for the
    // button that opened it, the second leaves the options for OptionsButton on level select.
    const std::vector<std::string> expected =
        Joined({{"QuitButton", "OptionsButton", "CameraFollowToggle", "CameraFollowToggle",
                 "CameraSwayToggle", "MusicVolumeSlider", "EffectsVolumeSlider"},
                languages,
                {"ShowHelpButton", "CloseOptionsButton", "ShowHelpButton", "CloseOptionsHelpButton",
                 "ShowHelpButton", "OptionsButton"}});
    ASSERT_EQ(walk.focus, expected);
    EXPECT_EQ(walk.after[3]["prefs"]["CameraFollow"], 1);  // Enter flipped the focused switch
}

TEST(SimKeys, TheScoresScreenTurnsItsPagesAndClosesByKeys) {
    // The records in the file fill two pages, so a single press of the next arrow reaches the last
    // one. Other records here would change the expected path.
    const Walked walk = Walk({.keys = {"backtab", "backtab", "backtab", "enter", "tab", "enter", "tab",
                                       "tab", "escape"},
                              .records = Source("docs/screens/records-late.json")});
    // On the last page the next arrow is gone, and its focus falls back to the way out.
    const std::vector<std::string> expected{"QuitButton",        "OptionsButton",    "ScoresButton",
                                            "CloseScoresButton", "ScoresNextButton", "CloseScoresButton",
                                            "ScoresPrevButton",  "CloseScoresButton", "ScoresButton"};
    EXPECT_EQ(walk.focus, expected);
}

TEST(SimKeys, TheUnlockVideoIsReachedByKeysAndItsAdvertisementClosesByKeys) {
    const Walked walk = Walk({.keys = {"up", "up", "backtab", "enter", "tab", "escape"}});
    // Enter opens the advertisement with its close button focused, and Tab has nowhere else to go.
    // Escape closes it, and the focus returns to the button that opened it.
    const std::vector<std::string> expected{"MusicToggle",   "SoundToggle",   "UnlockByAdButton",
                                            "AdCloseButton", "AdCloseButton", "UnlockByAdButton"};
    ASSERT_EQ(walk.focus, expected);
    EXPECT_EQ(walk.after[3]["ad"]["showing"], true);
    EXPECT_EQ(walk.after[5]["ad"]["showing"], false);
}

TEST(SimKeys, TheAdvertisementIsAPanelWhoseCloseButtonTheKeysReachAndPress) {
    // The same way in as the test before, but closed with Enter on the button instead of Escape.
    const Walked walk = Walk({.keys = {"up", "up", "backtab", "enter", "tab", "backtab", "right", "enter"}});
    const std::vector<std::string> expected{"MusicToggle",   "SoundToggle",     "UnlockByAdButton",
                                            "AdCloseButton", "AdCloseButton",   "AdCloseButton",
                                            "AdCloseButton", "UnlockByAdButton"};
    ASSERT_EQ(walk.focus, expected);
    EXPECT_EQ(walk.after[6]["ad"]["showing"], true);  // the arrows and Tab keep to the ad
    EXPECT_EQ(walk.after[7]["ad"]["showing"], false);
}

// Tab reaches every button of the editor's toolbar in reading order; the arrows move the cursor cell, not the focus,
// and Enter presses the focused button.
TEST(SimKeys, TabWalksTheEditorsToolbarTheArrowsMoveItsCursorAndEnterPresses) {
    const std::vector<std::string> buttons{
        "EditorBrushButton",    "EditorRectButton",     "EditorLineButton",    "EditorFillButton",
        "EditorEnemyButton",    "EditorEraseButton",    "EditorSizeButton",    "EditorPaintButton",
        "EditorMirrorLRButton", "EditorMirrorTBButton", "EditorThemeButton",   "EditorUndoButton",
        "EditorRedoButton",     "EditorNewButton",      "EditorShippedButton", "EditorSaveButton",
        "EditorPlayButton",     "EditorShareButton",    "EditorVerdictButton", "EditorBackButton"};
    const Walked tabs = Walk({.start = 10,
                              .keys = Repeat("tab", static_cast<int>(buttons.size())),
                              .args = {"--start-scene", "LevelEditor"}});
    // The editor opens with its first button focused, so the list is expected from the second
    // button on, with the first one last.
    EXPECT_EQ(tabs.focus, Joined({{buttons.begin() + 1, buttons.end()}, {buttons.front()}}));

    const Walked keys = Walk({.start = 10,
                              .keys = {"tab", "right", "right", "up", "enter", "c"},
                              .args = {"--start-scene", "LevelEditor"}});
    // The focus stays on the rectangle button through all six keys, though three of them are
    // arrows.
    EXPECT_EQ(keys.focus, (std::vector<std::string>(6, "EditorRectButton")));
    EXPECT_EQ(keys.after[3]["editor"]["cursor"], nlohmann::json::array({34, 25}));
    EXPECT_EQ(keys.after[5]["editor"]["canUndo"], false) << "the rectangle waits for its second corner";
}

TEST(SimKeys, ThePausePanelIsWorkedByKeys) {
    const Walked walk = Walk({.start = 100,
                              .keys = {"escape", "tab", "tab", "tab", "backtab", "down", "up", "escape"},
                              .args = {"--level", "1"}});
    // Escape opens the panel with Continue focused and closes it again at the end. Tab, Backtab,
    // up and down all go round at the ends: down from the last button reaches Continue, and up
    // from there the last one.
    const std::vector<std::string> expected{"ContinueButton",         "PauseReplayButton",
                                            "PauseLevelSelectButton", "ContinueButton",
                                            "PauseLevelSelectButton", "ContinueButton",
                                            "PauseLevelSelectButton", ""};
    ASSERT_EQ(walk.focus, expected);
    EXPECT_EQ(walk.after.back()["panels"]["pause"], false);
}

TEST(SimKeys, TheHelpPageOfAFirstRunClosesByKeys) {
    const TempDirectory dir;
    // The named preferences file does not exist, which makes this a first run and brings up the
    // help page. The folder is the test's own and has to outlive the walk.
    const Walked walk = Walk({.start = 150,
                              .keys = {"tab", "enter"},
                              .args = {"--level", "1", "--prefs", (dir.Path() / "prefs.json").string()}});
    ASSERT_EQ(walk.focus, (std::vector<std::string>{"CloseHelpButton", ""}));
    EXPECT_EQ(walk.after.back()["panels"]["help"], false);
}

TEST(SimKeys, TheEndPanelsAreWorkedByKeys) {
    const std::string room = Source("docs/screens/small-room.json");
    // The single command at frame 90 is enough to win the small room, and the first key waits
    // until frame 330, when the panel is up.
    const Walked won = Walk({.start = 330,
                             .keys = {"tab", "tab", "tab", "escape"},
                             .args = {"--level", "1", "--level-file", room},
                             .script = "90 cmd Up\n"});
    ASSERT_EQ(won.focus, (std::vector<std::string>{"LevelCompleteLevelSelectButton",
                                                   "LevelCompleteReplayButton", "NextLevelButton", ""}));
    // Escape leaves for level select although the next-level button had the focus, so it is not a
    // press of the focused button.
    EXPECT_EQ(won.after.back()["fadingTo"], "LevelSelect");

    const Walked lost =
        Walk({.start = 3600, .keys = {"tab", "tab", "tab", "enter"}, .args = {"--level", "8"}});
    ASSERT_EQ(lost.focus, (std::vector<std::string>{"GameOverReplayButton", "GameOverLevelSelectButton",
                                                    "RewardedVideoButton", "AdCloseButton"}));
    EXPECT_EQ(lost.after.back()["ad"]["showing"], true);

    // The same room played as level 90, the highest level `--level` takes. Winning it brings the
    // game-complete panel, whose one button keeps the focus until Enter.
    const Walked complete = Walk({.start = 420,
                                  .keys = {"tab", "enter"},
                                  .args = {"--level", "90", "--level-file", room},
                                  .script = "90 cmd Up\n"});
    ASSERT_EQ(complete.focus, (std::vector<std::string>{"GameCompleteLevelSelectButton", ""}));
    EXPECT_EQ(complete.after.back()["fadingTo"], "LevelSelect");
}

// The options button pressed, a switch switched and the screen closed by Escape: each interface sound
// once, and none of them with the effects switched off.
TEST(SimKeys, InterfaceSoundsPlayOncePerPressSwitchAndOpeningAndNotWithTheEffectsOff) {
    const TempDirectory dir;
    // The number serves as the preference and as a factor in the counts below: with the effects
    // off each expected count becomes 0.
    for (const int soundOn : {1, 0}) {
        // A preferences file for each pass, so what the first one saves does not reach the second.
        const fs::path prefs = dir.Path() / ("prefs" + std::to_string(soundOn) + ".json");
        ASSERT_TRUE(TextFile::WriteAtomically(prefs, "{\"SoundOn\": " + std::to_string(soundOn) + "}"));
        const Walked walk = Walk({.keys = {"backtab", "backtab", "enter", "enter", "escape"},
                                  .args = {"--prefs", prefs.string()}});
        // Makes sure that the second Enter fell on a switch. Otherwise the counts below would be
        // about some other control.
        ASSERT_EQ(walk.focus[3], "CameraFollowToggle");
        SCOPED_TRACE(soundOn ? "effects on" : "effects off");
        // Two presses, the options button and the switch. Escape closes the screen without a press
        // sound.
        EXPECT_EQ(Started(walk, "uiPress"), 2 * soundOn);
        EXPECT_EQ(Started(walk, "uiSwitch"), soundOn);
        EXPECT_EQ(Started(walk, "uiPanel"), soundOn);
    }
}

// Left and right set a focused slider in tenths, kept in the preferences; up and down go on past it.
TEST(SimKeys, TheVolumeSlidersAreSetByTheArrowsAndKept) {
    // Keys 0 to 2 open the options, and two downs reach the music slider at key 4. Keys 5 to 9
    // turn it down, key 10 goes on to the effects slider, and keys 11 to 13 set that one. The
    // indices below count the same way.
    const Walked walk = Walk({.keys = Joined({{"backtab", "backtab", "enter", "down", "down"},
                                              Repeat("left", 5),
                                              {"down", "left", "left", "right", "down"}})});
    ASSERT_EQ(walk.focus[4], "MusicVolumeSlider");
    // Five steps of ten down from 100.
    EXPECT_EQ(walk.after[9]["prefs"]["MusicVolume"], 50);
    EXPECT_EQ(walk.focus[10], "EffectsVolumeSlider");
    EXPECT_EQ(walk.focus[13], "EffectsVolumeSlider");
    // Two steps down and one up: 100 - 20 + 10 = 90.
    EXPECT_EQ(walk.after[13]["prefs"]["EffectsVolume"], 90);
    // Which language lies under the slider depends on the layout, so only the start of the name is
    // checked.
    EXPECT_THAT(walk.focus[14], ::testing::StartsWith("LanguageButton_"));
}
