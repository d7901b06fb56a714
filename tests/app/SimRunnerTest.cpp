/*
 * Runs the game's command line inside the test process and judges it by exit code, error text and
 * the JSON snapshots it prints. RunCli passes arguments to CommandLine::Run and captures both
 * streams; Lines then turns the output into one JSON value per printed line. Scripts and levels
 * that a test makes up are written through TempFile and handed over by path. The runs share the
 * process-wide LocalizationReader, so it has to be reset after each of them, also in the test that
 * calls SimRunner directly.
 */
#include "app/CommandLine.h"
#include "app/SimRunner.h"
#include "platform/TempDirectory.h"
#include "board/LevelData.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {
struct RunResult {
    int code;
    std::string out;
    std::string err;
};

RunResult RunCli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    // The reader outlives the run; without the reset, the next run in this process would start
    // with what this one left in it.
    LocalizationReader::Shared().Reset();
    return {code, out.str(), err.str()};
}

// An empty output gives an empty vector. A line that is not complete JSON, a blank one included,
// makes parse throw, which fails the test.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Null means that the cell holds no enemy, and the caller skips it. The names have to equal the
// "kind" strings in a snapshot.
const char* KindOfCode(int code) {
    switch (code) {
    case 2: return "Balls";
    case 3: return "BallsHeavy";
    case 4: return "Harvester";
    case 5: return "SuperBall";
    default: return nullptr;
    }
}

// The 3-cell filled strip round the open board, with one ball far from the cutter's birth cell.
std::string StripLevelWithABall() {
    // Cells are written column by column, x outside and y inside, so cell (x, y) is value x * 48 +
    // y: the ball at (50, 40) is value 2440. The open part spans x 3 to 60 and y 3 to 44, which is
    // 58 * 42 = 2436 cells, the ball's among them.
    std::string text = "{\"data\":[";
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 48; ++y) {
            const bool strip = x < 3 || x > 60 || y < 3 || y > 44;
            text += std::string(x || y ? "," : "") + (x == 50 && y == 40 ? "2" : strip ? "1" : "0");
        }
    }
    return text + "]}";
}

// A file of its own directory, so tests running side by side never share one.
class TempFile {
public:
    explicit TempFile(const std::string& text) : path(dir.Path() / "file.json") {
        TextFile::WriteAtomically(path, text);
    }
    // Has to stay declared before path: members are initialised in declaration order, and path is
    // built from dir.
    TempDirectory dir;
    fs::path path;
};
}  // namespace

class ShippedLevelSnapshot : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelSnapshot, MatchesTheLevelFile) {
    const int level = GetParam();
    const auto result = RunCli({"sim", "--level", std::to_string(level), "--frames", "1", "--grid"});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 1u);
    const auto& snap = lines[0];
    EXPECT_EQ(snap["frame"], 0);
    EXPECT_EQ(snap["level"], level);
    const auto& board = snap["board"];
    int dots = 0;
    ASSERT_EQ(board["grid"].size(), 48u);
    for (const auto& row : board["grid"]) {
        const auto text = row.get<std::string>();
        ASSERT_EQ(text.size(), 64u);
        dots += static_cast<int>(std::count(text.begin(), text.end(), '.'));
    }
    EXPECT_EQ(board["startEmpty"], dots);

    std::string text;
    ASSERT_TRUE(TextFile::Read(fs::path(VELNA_SOURCE_ASSETS) / "Levels" / (std::to_string(level) + ".json"), &text));
    std::string error;
    const auto file = LevelData::Parse(text, 64 * 48, &error);
    ASSERT_TRUE(file) << error;
    // One frame in, every enemy is still in the cell the file put it in.
    std::vector<std::tuple<std::string, int, int>> expected;
    // Walks the cells in file order. The two vectors are compared element by element, so the
    // snapshot has to list the enemies in this order too.
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 48; ++y) {
            if (const char* kind = KindOfCode(file->data[static_cast<size_t>(x * 48 + y)])) {
                expected.emplace_back(kind, x, y);
            }
        }
    }
    std::vector<std::tuple<std::string, int, int>> actual;
    // The board's y is the third coordinate of a position. The cast drops the fraction, so 12.5
    // becomes cell 12.
    for (const auto& enemy : snap["enemies"]) {
        actual.emplace_back(enemy["kind"], static_cast<int>(enemy["pos"][0].get<float>()),
                            static_cast<int>(enemy["pos"][2].get<float>()));
    }
    // Two empty lists would be equal, so a level without enemies must not count as a match.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelSnapshot, ::testing::Values(1, 45, 85));

TEST(SimRunner, BadLevelFilesExitThreeNamingTheFile) {
    // One value here and 99 from the loop make 100, far from the 3072 a board needs.
    std::string hundred = "{\"data\": [0";
    for (int i = 1; i < 100; ++i) {
        hundred += ",0";
    }
    const TempFile hundredValues(hundred + "]}");
    const TempFile notJson("level one, please");
    // Exactly 3072 values, all filled, so the count is right and the missing open cell is what
    // gets the file refused.
    std::string filled = "{\"data\": [1";
    for (int i = 1; i < 64 * 48; ++i) {
        filled += ",1";
    }
    const TempFile noOpenCell(filled + "]}");
    for (const TempFile* file : {&hundredValues, &notJson, &noOpenCell}) {
        const auto result = RunCli({"sim", "--level", "1", "--level-file", file->path.string(), "--frames", "5"});
        EXPECT_EQ(result.code, 3);
        EXPECT_NE(result.err.find(file->path.string()), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_NE(RunCli({"sim", "--level", "1", "--level-file", hundredValues.path.string()}).err.find("holds 100 values"),
              std::string::npos);
    EXPECT_NE(
        RunCli({"sim", "--level", "1", "--level-file", noOpenCell.path.string()}).err.find("no open cell"),
        std::string::npos);
}

TEST(SimRunner, ScriptErrorsExitTwoWithTheLine) {
    const TempFile script("# warm up\n12 jump\n");
    const auto result = RunCli({"sim", "--script", script.path.string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.err.rfind("script:2: unknown command \"jump\"", 0), 0u) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// Frame 3 is asked for by both script lines and by the interval, yet appears once. An interval of
// 4 means after 4 and 8 frames, which, counted from 0, are frames 3 and 7; frame 9 is the last of
// 10.
TEST(SimRunner, SnapshotsAtScriptFramesEveryNAndAtTheEnd) {
    const TempFile script("3 snapshot\n3 snapshot\n");
    const auto result = RunCli({"sim", "--script", script.path.string(), "--frames", "10", "--snapshot-every", "4"});
    ASSERT_EQ(result.code, 0) << result.err;
    std::vector<int> frames;
    for (const auto& line : Lines(result.out)) {
        frames.push_back(line["frame"]);
        EXPECT_FALSE(line.contains("board"));  // level select has no board
        EXPECT_EQ(line["scene"], "LevelSelect");  // no --level: the game's own first screen
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 7, 9}));
}

TEST(SimRunner, DtLinesSetTheFrameTimeFromTheirFrameOn) {
    const TempFile script("5 dt 0.05\n10 dt 0.02\n");
    const auto result = RunCli({"sim", "--level", "3", "--script", script.path.string(), "--dt", "0.01",
                                "--frames", "20", "--snapshot-every", "5"});
    ASSERT_EQ(result.code, 0) << result.err;
    // Snapshots come at frames 4, 9, 14 and 19, five frames apart: 5 * 0.01 = 0.05, then 5 * 0.05
    // more is 0.30, and twice 5 * 0.02 more gives 0.40 and 0.50. A dt line already counts for its
    // own frame.
    std::vector<double> times;
    for (const auto& line : Lines(result.out)) {
        times.push_back(line["time"]);
    }
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.05, 1e-5);  // five frames of --dt
    EXPECT_NEAR(times[1], 0.30, 1e-5);
    EXPECT_NEAR(times[2], 0.40, 1e-5);
    EXPECT_NEAR(times[3], 0.50, 1e-5);
}

TEST(SimRunner, SameSeedSameRun) {
    const std::vector<std::string> args{"sim", "--level", "85", "--frames", "700", "--seed", "9"};
    const auto a = RunCli(args);
    const auto b = RunCli(args);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(Lines(a.out)[0]["enemies"].size(), 0u);
}

TEST(CommandLineArgs, BadArgumentsExitTwoWithTheUsage) {
    // Covers unknown options, missing values, values that do not parse or are out of range, and
    // paths that cannot be used. The last word of each case is the faulty one, which the failure
    // message prints.
    const std::vector<std::vector<std::string>> cases{
        {"--frobnicate"},
        {"sim", "--frames", "0"},
        {"sim", "--frames", "ten"},
        {"sim", "--level", "0"},
        {"sim", "--dt", "-1"},
        {"sim", "--dt", "nan"},
        {"sim", "--dt", "1.5"},  // as a script's dt line: a frame time lies in (0, 1]
        {"sim", "--level", "91"},
        {"sim", "--level", "2147483647"},
        {"sim", "--assets", "/nonexistent"},
        {"sim", "--prefs", "/"},
        {"sim", "--data-dir", "/dev/null"},
        {"sim", "--seed"},
        {"sim", "--wings"},
        {"sim", "--start-scene", "Nowhere"},
        {"sim", "--size", "1280"},
        {"sim", "--size", "20x20"},
    };
    for (const auto& args : cases) {
        const auto result = RunCli(args);
        EXPECT_EQ(result.code, 2) << args.back();
        EXPECT_NE(result.err.find("velna-torvik"), std::string::npos) << result.err;
    }
    EXPECT_EQ(RunCli({"--version"}).code, 0);
    EXPECT_NE(RunCli({"--help"}).out.find("usage"), std::string::npos);
}

// The page's test mode only starts a run and shows what Start said.
TEST(SimRunner, StartAloneSaysWhyTheLevelDidNotLoad) {
    const TempDirectory dir;
    const fs::path level = dir.Path() / "2.json";
    ASSERT_TRUE(TextFile::WriteAtomically(level, R"({"data": [7]})"));
    std::string error;
    const auto options = SimOptions::Parse({"--level", "2", "--level-file", level.string()}, &error);
    ASSERT_TRUE(options) << error;
    std::ostringstream err;
    EXPECT_EQ(SimRunner(*options, fs::path(VELNA_EXECUTABLE).parent_path()).Start(err), 3);
    // RunCli is not used here, so its reset has to be done by hand.
    LocalizationReader::Shared().Reset();
    EXPECT_NE(err.str().find("level 2 could not be loaded: " + level.string() + ": \"data\" holds 1 values"),
              std::string::npos)
        << err.str();
}

TEST(SimRunner, PickupsDropInWithinSixSeconds) {
    const auto result = RunCli({"sim", "--level", "3", "--frames", "400"});
    ASSERT_EQ(result.code, 0) << result.err;
    // Without --snapshot-every there is one snapshot, at the last frame, so this looks at the
    // pickups present at frame 399.
    const auto pickups = Lines(result.out).back()["pickups"];
    ASSERT_FALSE(pickups.empty());
    const std::set<std::string> kinds{"AcceletateBonus", "SlowBonus", "TimeBonus", "LifeBonus", "Score", "RandomBonus"};
    for (const auto& p : pickups) {
        EXPECT_TRUE(kinds.contains(p["kind"].get<std::string>())) << p.dump();
        const float y = p["pos"][1];
        EXPECT_GE(y, 1.0f) << p.dump();  // never under the floor, never above the drop height
        EXPECT_LE(y, 6.0f) << p.dump();
    }
}

// The clock runs out at the end of frame 3600; the keys lay a U of five nodes off the strip whose last leg
// reaches ground in that very frame, so the capture and the game over meet in frame 3601.
TEST(SimRunner, ATrailClosingAsTheClockRunsOutLeavesTheGameOver) {
    const TempFile level(StripLevelWithABall());
    // Each key goes down and up within one frame, which has to be enough to turn the cutter.
    const TempFile script(
        "3555 key down up\n3555 key up up\n3579 key down right\n3579 key up right\n"
        "3591 key down down\n3591 key up down\n");
    const auto result = RunCli({"sim", "--level", "1", "--level-file", level.path.string(), "--script",
                                script.path.string(), "--frames", "3640", "--snapshot-every", "1"});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto lines = Lines(result.out);
    // With a snapshot every frame, the index into lines is the frame number; the lookups below
    // depend on it.
    ASSERT_EQ(lines.size(), 3640u);
    const auto& closing = lines[3600];
    ASSERT_EQ(closing["player"]["state"], "cmMoveDown");
    ASSERT_EQ(closing["player"]["trail"].size(), 5u);
    ASSERT_EQ(closing["player"]["timeLeft"], 0.0);
    EXPECT_EQ(lines[3601]["board"]["empty"], closing["board"]["empty"].get<int>() - 6);  // captured
    // From here to the last frame, 3639, the capture must not put the player back in play. Cell
    // (34, 2) lies in the strip's innermost row, as the strip takes y below 3.
    for (size_t frame = 3601; frame < lines.size(); ++frame) {
        const auto& player = lines[frame]["player"];
        EXPECT_EQ(player["state"], "cmGameOver") << frame;
        EXPECT_EQ(player["cell"], nlohmann::json::array({34, 2})) << frame;
        EXPECT_TRUE(lines[frame]["stopLogic"].get<bool>()) << frame;
    }
    const auto events = lines.back()["events"];
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_fail"), 1) << events.dump();
}

// A quick click is a touch that goes down and up within one frame: after a swipe it must read as a tap.
TEST(SimRunner, AOneFrameTapAfterASwipeStopsTheCutter) {
    const TempFile level(StripLevelWithABall());
    // The swipe ends at (200, 100) and the tap lies at (300, 50). Measured from the old point, the
    // tap would look like a move of 100 along x; measured from its own beginning it has no length.
    const TempFile script("80 swipe 100 100 200 100\n110 touch begin 7 300 50\n110 touch end 7 300 50\n");
    const auto result = RunCli({"sim", "--level", "1", "--level-file", level.path.string(), "--script",
                                script.path.string(), "--frames", "140", "--snapshot-every", "1"});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines[109]["player"]["state"], "cmMoveRight");  // the swipe set it going along the strip
    const auto stopped = lines[110]["player"];
    EXPECT_EQ(stopped["state"], "cmIdle");
    // Standing still is checked by position as well as by state, up to frame 139.
    EXPECT_EQ(lines.back()["player"]["state"], "cmIdle");
    EXPECT_EQ(lines.back()["player"]["pos"][0], stopped["pos"][0]);
}
