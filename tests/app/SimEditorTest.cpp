/*
 * Drives the level editor through whole `sim` runs and reads the result from the JSON snapshots.
 * Sim runs a command line and parses its output, Cells and Count look into the painted rows, and
 * Script finds the input scripts in the source tree. The tests follow a level from painting to
 * playing, a verdict that keeps running during a play-test, and a bad file given to `edit`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "editor/EditorBoard.h"
#include "platform/TempDirectory.h"

namespace fs = std::filesystem;

// The editor worked by a `sim` script of ordinary key, touch and click lines: what it paints, undoes and
// saves is what the game then plays.
namespace {
struct SimRun {
    int code = 0;
    std::vector<nlohmann::json> frames;
    std::string err;
};

// Expects one JSON object on each line of the standard output. Any other text there makes the
// parser throw, so messages have to go to the error stream.
SimRun Sim(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    SimRun run;
    run.code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.frames.push_back(nlohmann::json::parse(line));
    }
    return run;
}

// Returns a reference into `run`, so the run has to be kept in a variable and not passed as a
// temporary. The editor has to be open in that frame.
const nlohmann::json& Cells(const SimRun& run, size_t frame) {
    return run.frames.at(frame)["editor"]["cells"];
}

int Count(const nlohmann::json& rows, char code) {
    int n = 0;
    for (const auto& row : rows) {
        const std::string& cells = row.get_ref<const std::string&>();
        n += static_cast<int>(std::count(cells.begin(), cells.end(), code));
    }
    return n;
}

// The scripts lie beside the assets in the source tree, so the path goes up one level from the
// assets folder.
std::string Script(const char* name = "editor-paint.txt") {
    return (fs::path(VELNA_SOURCE_ASSETS).parent_path() / "tests/app/scripts" / name).string();
}
}  // namespace

TEST(SimEditorTest, AScriptPaintsUndoesRedoesAndSavesALevelThatPlaysAsPainted) {
    const TempDirectory dir;
    // With a snapshot for each frame, an index into the frames is also the frame number. The
    // indices below are therefore tied to the times in the script.
    const SimRun edit = Sim({"sim", "--start-scene", "LevelEditor", "--frames", "200", "--snapshot-every",
                             "1", "--script", Script(), "--data-dir", dir.Path().string()});
    ASSERT_EQ(edit.code, 0) << edit.err;
    ASSERT_EQ(edit.frames.size(), 200u);

    // The rectangle from the cursor keys: its corners (12, 6) and (18, 10), all ground.
    const nlohmann::json& rect = Cells(edit, 119);
    // Columns 12 to 18 are seven cells, hence substr(12, 7). Row 11 below, empty in the same
    // columns, shows that the rectangle ends where it should.
    for (size_t y = 6; y <= 10; ++y) {
        EXPECT_EQ(rect[y].get<std::string>().substr(12, 7), "#######") << "row " << y;
    }
    EXPECT_EQ(rect[11].get<std::string>().substr(12, 7), ".......");
    // The stroke lays more ground as one step: undone, the board is the rectangle's again; redone, the
    // stroke's.
    const nlohmann::json& stroke = Cells(edit, 140);
    EXPECT_GT(Count(stroke, '#'), Count(rect, '#'));
    // The whole board is compared, so an undo that took back only part of the stroke would fail.
    EXPECT_EQ(Cells(edit, 150), rect);
    EXPECT_TRUE(edit.frames[150]["editor"]["canRedo"]);
    EXPECT_EQ(Cells(edit, 160), stroke);
    EXPECT_FALSE(edit.frames[160]["editor"]["canRedo"]);
    EXPECT_EQ(Count(Cells(edit, 180), 'e'), 1) << "the tap placed a ball";

    const nlohmann::json& saved = edit.frames.back()["editor"];
    EXPECT_EQ(saved["name"], "Level 1");
    EXPECT_FALSE(saved["unsaved"]);
    // The file takes its name from the level's name, inside the data folder given to the run.
    const fs::path file = dir.Path() / "levels" / "Level 1.json";
    std::string error;
    const auto board = EditorBoard::FromFile(file, &error);
    ASSERT_TRUE(board) << error;
    EXPECT_TRUE(board->Playable());

    // A second run with nothing in common with the first but the saved file, so what it shows has
    // come through the disk.
    const SimRun play = Sim({"sim", "--level-file", file.string(), "--grid", "--frames", "2"});
    ASSERT_EQ(play.code, 0) << play.err;
    const nlohmann::json& grid = play.frames.back()["board"]["grid"];
    for (size_t y = 0; y < EditorBoard::kHeight; ++y) {
        std::string painted = saved["cells"][y].get<std::string>();
        // A ball's cell is 'e' in the editor but open floor in the game's grid, where the ball is
        // listed among the enemies instead. The check after the loop finds it there.
        std::replace(painted.begin(), painted.end(), 'e', '.');
        EXPECT_EQ(grid[y].get<std::string>(), painted) << "row " << y;
    }
    ASSERT_EQ(play.frames.back()["enemies"].size(), 1u);
    EXPECT_EQ(play.frames.back()["enemies"][0]["kind"], "Balls");
}

TEST(SimEditorTest, AVerdictGoesOnBehindAPlayTestTheSameOnEveryRun) {
    const std::vector<std::string> args{"sim",      "--start-scene", "LevelEditor",
                                        "--frames", "360",           "--snapshot-every",
                                        "1",        "--script",      Script("editor-verdict-playtest.txt")};
    const SimRun first = Sim(args);
    ASSERT_EQ(first.code, 0) << first.err;
    bool behindTheBoard = false;
    bool backInTheEditor = false;
    for (const nlohmann::json& frame : first.frames) {
        // The editor's part of a snapshot is null while another scene is showing, which is how the
        // frames of the play-test are told apart.
        const bool editor = !frame["editor"].is_null();
        const bool alive = !frame["verdict"].is_null();
        behindTheBoard = behindTheBoard || (!editor && alive && frame["verdict"]["running"]);
        // Frames up to 200 do not count, so a verdict shown before the play-test cannot pass for
        // one shown after it.
        backInTheEditor = backInTheEditor || (editor && frame["frame"] > 200 && alive);
    }
    EXPECT_TRUE(behindTheBoard) << "the bot plays on behind the play-test";
    EXPECT_TRUE(backInTheEditor) << "and the editor shows it on the way back";
    const nlohmann::json& last = first.frames.back()["verdict"];
    ASSERT_TRUE(last.is_object());
    // The verdict has to be finished by the last of the 360 frames, so a slower bot would need a
    // longer run here.
    EXPECT_FALSE(last["running"]);
    EXPECT_EQ(last["of"], 5);

    // The same arguments again, compared snapshot by snapshot as text. The sizes are asserted
    // first because the loop uses one index for both runs.
    const SimRun second = Sim(args);
    ASSERT_EQ(second.frames.size(), first.frames.size());
    for (size_t i = 0; i < first.frames.size(); ++i) {
        ASSERT_EQ(second.frames[i].dump(), first.frames[i].dump()) << "snapshot " << i;
    }
}

TEST(SimEditorTest, EditRefusesAFileThatHoldsNoLevelBeforeAnyWindowOpens) {
    const TempDirectory dir;
    const fs::path bad = dir.Path() / "bad.json";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the command reads it. It is valid JSON without being a level, which takes the check past the
    // parser.
    std::ofstream(bad) << "{\"data\": [1, 2]}";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(CommandLine::Run({"edit", bad.string()}, VELNA_EXECUTABLE, out, err), 3);
    EXPECT_NE(err.str().find("velna-torvik edit: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("bad.json"), std::string::npos) << err.str();
}
