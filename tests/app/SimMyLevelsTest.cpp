// The My levels page driven by a script, as a player would: choose a level, rename it (a name taken and a
// bad name refused with the reason), duplicate it, and delete a level after cancelling once.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "editor/LevelStore.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"

namespace fs = std::filesystem;

namespace {
using Json = nlohmann::json;

// The fixture's store and the simulated program work on the same temporary directory, so a test
// can prepare levels before a run and check the stored result after it. Each test gets a new
// fixture and with it a new directory.
class SimMyLevelsTest : public ::testing::Test {
protected:
    // A failed save is fatal here, and GoogleTest then skips the test body, so no test runs on a
    // partly filled store.
    void SetUp() override {
        std::string error;
        for (const std::string name : {"Four rooms", "Spiral", "Winter maze"}) {
            EditorBoard board;
            // The theme decides which scene plays the level: later tests expect `MainGameWinter`
            // for the winter maze and `MainGame` for a meadow level.
            board.SetTheme(name == "Winter maze" ? ThemeKind::Winter : ThemeKind::Meadow);
            ASSERT_TRUE(store.Save(name, board, &error)) << error;
        }
    }

    // One command every other frame from frame 0, a snapshot after each, and `after` frames more.
    std::vector<Json> Snapshots(const std::vector<std::string>& commands, int after = 0) {
        // Command i runs at frame 2i and its snapshot is taken at 2i + 1. Three commands use
        // frames 0 to 5, which leaves `frame` at 6 and asks for 7 frames plus `after`.
        std::string script;
        long frame = 0;
        for (const std::string& command : commands) {
            script +=
                std::to_string(frame) + " " + command + "\n" + std::to_string(frame + 1) + " snapshot\n";
            frame += 2;
        }
        const fs::path file = dir.Path() / "script.txt";
        TextFile::WriteAtomically(file, script);
        std::ostringstream out;
        std::ostringstream err;
        const std::vector<std::string> args{"sim",
                                            "--data-dir",
                                            dir.Path().string(),
                                            "--script",
                                            file.string(),
                                            "--frames",
                                            std::to_string(frame + 1 + after)};
        const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
        LocalizationReader::Shared().Reset();
        // `ASSERT_EQ` can't be used in a function that returns a value, so a failed run is
        // recorded here and the function carries on. Slots without a snapshot stay null.
        EXPECT_EQ(code, 0) << err.str();
        std::vector<Json> snapshots(commands.size() + 1);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const Json snapshot = Json::parse(line);
            const auto at = static_cast<size_t>(snapshot["frame"].get<long>());
            // Halving the frame gives the command's index: frames 1, 3 and 5 go to slots 0, 1 and
            // 2. With three commands and 90 extra frames, the end of the run at frame 96 would
            // give 48 and is capped to slot 3. If two snapshots share a slot, the later line wins.
            snapshots[std::min(at / 2, commands.size())] = snapshot;  // the last: the run's end
        }
        return snapshots;
    }
    // The My levels block of each command's snapshot.
    std::vector<Json> Run(const std::vector<std::string>& commands) {
        std::vector<Json> pages;
        for (const Json& snapshot : Snapshots(commands)) {
            // A slot that was never filled is passed on as null, since looking up a key in a
            // constant null value would throw.
            pages.push_back(snapshot.is_null() ? snapshot : snapshot["myLevels"]);
        }
        // Dropping the end-of-run entry makes `pages[i]` belong to command i and `back()` to the
        // last command.
        pages.pop_back();
        return pages;
    }
    // One backspace takes two commands, press and release, so `Backspaces(6)` moves the later page
    // indices on by 12.
    static std::vector<std::string> Backspaces(int count) {
        std::vector<std::string> keys;
        for (int i = 0; i < count; ++i) {
            keys.insert(keys.end(), {"key down backspace", "key up backspace"});
        }
        return keys;
    }

    TempDirectory dir;
    LevelStore store{dir.Path()};
};

// This joins command lists in one expression. A bare brace list can't be an operand of `+`, which
// is why callers write out the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(SimMyLevelsTest, ARenameRefusesATakenNameAndABadOneWithTheReasonAndKeepsTheRecordOfTheFile) {
    // The deletions match the text in the field: 6 for "Spiral", 10 for "Four rooms", and 4 to cut
    // "Sn/ail" back to "Sn" before "ail" is typed. The three clicks fill pages 0 to 2 and the
    // first deletions 3 to 14, so the taken name is typed at 15 and refused at 16.
    const auto pages = Run(
        std::vector<std::string>{"click MyLevelsButton", "click MyLevelTile2", "click MyLevelsRenameButton"} +
        Backspaces(6) + std::vector<std::string>{"text Four rooms", "click MyLevelsNameOkButton"} +
        Backspaces(10) + std::vector<std::string>{"text Sn/ail", "click MyLevelsNameOkButton"} +
        Backspaces(4) + std::vector<std::string>{"text ail", "key down enter", "key up enter"});
    EXPECT_EQ(pages[0]["shown"], Json::array({"Four rooms", "Spiral", "Winter maze"}));
    EXPECT_EQ(pages[1]["chosen"], "Spiral");
    EXPECT_EQ(pages[2]["naming"], "Spiral");
    EXPECT_EQ(pages[15]["naming"], "Four rooms");
    EXPECT_EQ(pages[16]["nameMessage"], "A level named \u201cFour rooms\u201d exists already.");
    EXPECT_EQ(pages[16]["naming"], "Four rooms");  // still asking
    // There are 50 pages, so this is page 38, the second press of OK. The 11 after it are eight
    // for the deletions, one for the text and two for Enter.
    const Json& refused = pages[pages.size() - 12];
    EXPECT_EQ(refused["naming"], "Sn/ail");
    EXPECT_NE(refused["nameMessage"].get<std::string>().find("none of /"), std::string::npos) << refused;
    const Json& renamed = pages.back();
    EXPECT_TRUE(renamed["naming"].is_null());
    EXPECT_EQ(renamed["shown"], Json::array({"Four rooms", "Snail", "Winter maze"}));
    EXPECT_EQ(renamed["chosen"], "Snail");
    EXPECT_EQ(store.List(), (std::vector<std::string>{"Four rooms", "Snail", "Winter maze"}));
}

TEST_F(SimMyLevelsTest, EscapeLeavesTheNameAsItWas) {
    // No tile is clicked, so the rename applies to the level chosen when the page opens, the first
    // one. Typed text is added after the existing name.
    const auto pages = Run(
        {"click MyLevelsButton", "click MyLevelsRenameButton", "text x", "key down escape", "key up escape"});
    EXPECT_EQ(pages[2]["naming"], "Four roomsx");
    EXPECT_TRUE(pages.back()["naming"].is_null());
    EXPECT_TRUE(pages.back()["open"]);
    EXPECT_EQ(store.List(), (std::vector<std::string>{"Four rooms", "Spiral", "Winter maze"}));
}

TEST_F(SimMyLevelsTest, ADuplicateTakesAFreeNameAndADeleteAsksFirst) {
    // The copy becomes the chosen level once its name is accepted, so both delete requests are
    // aimed at it and the original must survive.
    const auto pages =
        Run({"click MyLevelsButton", "click MyLevelTile3", "click MyLevelsDuplicateButton",
             "click MyLevelsNameOkButton", "click MyLevelsDeleteButton", "key down escape", "key up escape",
             "click MyLevelsDeleteButton", "click MyLevelsDeleteConfirmButton"});
    EXPECT_EQ(pages[2]["naming"], "Winter maze 2");
    EXPECT_EQ(pages[3]["shown"], Json::array({"Four rooms", "Spiral", "Winter maze", "Winter maze 2"}));
    EXPECT_EQ(pages[3]["chosen"], "Winter maze 2");
    EXPECT_EQ(pages[4]["asking"], "Delete \u201cWinter maze 2\u201d? This cannot be undone.");
    EXPECT_TRUE(pages[5]["asking"].is_null());  // cancelled: the level stays
    EXPECT_EQ(pages[6]["shown"].size(), 4u);
    EXPECT_FALSE(pages[7]["asking"].is_null());
    EXPECT_EQ(pages[8]["shown"], Json::array({"Four rooms", "Spiral", "Winter maze"}));
    EXPECT_EQ(store.List(), (std::vector<std::string>{"Four rooms", "Spiral", "Winter maze"}));
}

TEST_F(SimMyLevelsTest, TabReachesEveryControlAndEnterOnTheChosenTilePlaysIt) {
    std::vector<std::string> keys{"click MyLevelsButton"};
    // The page has ten stops and focus starts on the first tile. Ten tabs come back to it and the
    // eleventh lands on tile 2, so the Enter presses that follow act on "Spiral".
    for (int i = 0; i < 11; ++i) {
        keys.insert(keys.end(), {"key down tab", "key up tab"});
    }
    // Enter on a tile chooses its level; on the chosen one it plays it.
    const auto runs = Snapshots(
        keys + std::vector<std::string>{"key down enter", "key up enter", "key down enter", "key up enter"},
        90);
    std::vector<std::string> focus;
    for (size_t i = 1; i < 23; i += 2) {
        // Entry 0 is the opening click, so each tab is pressed at an odd index i and released at i
        // + 1, where the focus is read.
        focus.push_back(runs[i + 1]["focus"]);
    }
    EXPECT_EQ(focus, (std::vector<std::string>{
                         "MyLevelTile2", "MyLevelTile3", "MyLevelsPlayButton", "MyLevelsEditButton",
                         "MyLevelsRenameButton", "MyLevelsDuplicateButton", "MyLevelsDeleteButton",
                         "MyLevelsExportButton", "CloseMyLevelsButton", "MyLevelTile1", "MyLevelTile2"}));
    EXPECT_EQ(runs[24]["myLevels"]["chosen"], "Spiral");
    EXPECT_EQ(runs.back()["scene"], "MainGame");  // the meadow's board plays it
}

TEST_F(SimMyLevelsTest, LeavingALevelItPlayedComesBackToThePage) {
    std::vector<std::string> commands{"click MyLevelsButton", "click MyLevelTile3",
                                      "click MyLevelsPlayButton"};
    // The 45 entries fill frames 6 to 95, so the pause button is clicked at frame 96. Entry 40,
    // read below, was taken at frame 81, while the level was being played.
    commands.resize(commands.size() + 45, "snapshot");  // the fade to the board
    commands.insert(commands.end(), {"click PauseButton", "click PauseLevelSelectButton"});
    const auto runs = Snapshots(commands, 90);
    EXPECT_EQ(runs[40]["scene"], "MainGameWinter") << "the winter maze plays on its theme's board";
    EXPECT_EQ(runs.back()["scene"], "LevelSelect");
    EXPECT_TRUE(runs.back()["myLevels"]["open"]);
    EXPECT_EQ(runs.back()["myLevels"]["chosen"], "Winter maze");
}

TEST_F(SimMyLevelsTest, AnEmptyStoreShowsNoTilesAndNothingToActOn) {
    std::string error;
    for (const std::string& name : store.List()) {
        ASSERT_TRUE(store.Remove(name, &error)) << error;
    }
    // The refused click must not fail the run, as `Snapshots` still expects exit code 0.
    const auto pages = Run({"click MyLevelsButton", "click MyLevelsRenameButton"});
    EXPECT_TRUE(pages[0]["open"]);
    EXPECT_EQ(pages[0]["shown"], Json::array());
    EXPECT_TRUE(pages[1]["naming"].is_null());  // the button is hidden
}
}  // namespace
