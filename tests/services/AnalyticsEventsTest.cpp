#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"

namespace fs = std::filesystem;

// Whole runs through `sim`, checked against what they logged: the snapshot's events and events.jsonl in the
// run's data directory.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    // Runs from level select, level 1 being the small room that one trail fills; a snapshot every frame.
    void Run(long frames, const std::string& script) {
        const fs::path room = fs::path(VELNA_SOURCE_ASSETS).parent_path() / "docs/screens/small-room.json";
        const fs::path scriptFile = scriptDir.Path() / "script.txt";
        ASSERT_TRUE(TextFile::WriteAtomically(scriptFile, script));
        std::ostringstream out;
        std::ostringstream err;
        const int code =
            CommandLine::Run({"sim", "--start-scene", "LevelSelect", "--level-file", room.string(),
                              "--data-dir", dataDir.Path().string(), "--frames", std::to_string(frames),
                              "--snapshot-every", "1", "--script", scriptFile.string()},
                             VELNA_EXECUTABLE, out, err);
        LocalizationReader::Shared().Reset();
        ASSERT_EQ(code, 0) << err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            snapshots.push_back(nlohmann::json::parse(line));
        }
        ASSERT_EQ(snapshots.size(), static_cast<size_t>(frames));
    }

    // The events file line by line: every line holds the name and the time, nothing else.
    std::vector<std::string> LoggedToFile() const {
        std::string text;
        EXPECT_TRUE(TextFile::Read(dataDir.Path() / "events.jsonl", &text));
        std::vector<std::string> names;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            EXPECT_EQ(event.size(), 2u) << line;
            EXPECT_TRUE(event["time"].is_number_integer()) << line;
            names.push_back(event["name"].get<std::string>());
        }
        return names;
    }

    // The first frame from `from` on that satisfies `holds`.
    long FirstFrame(long from, const std::function<bool(const nlohmann::json&)>& holds) const {
        for (auto frame = static_cast<size_t>(from); frame < snapshots.size(); ++frame) {
            if (holds(snapshots[frame])) {
                return static_cast<long>(frame);
            }
        }
        ADD_FAILURE() << "never held after frame " << from;
        return static_cast<long>(snapshots.size());
    }

    static bool GameOver(const nlohmann::json& s) { return s["panels"]["gameOver"].get<bool>(); }

    const TempDirectory dataDir;
    const TempDirectory scriptDir;
    std::vector<nlohmann::json> snapshots;
};

// Start level 1 from level select, win it, go on to level 2, let its clock run out, replay it.
TEST_F(AnalyticsEventsTest, APlayThroughLogsTheTablesEventsInOrder) {
    ASSERT_NO_FATAL_FAILURE(Run(4600,
                                "5 click Level1\n"
                                "200 cmd Up\n"
                                "500 click NextLevelButton\n"
                                "4450 click GameOverReplayButton\n"));
    const std::vector<std::string> expected{"level_start", "level_complete", "level_end",
                                            "level_fail",  "level_end",      "level_restart"};
    EXPECT_EQ(snapshots.back()["events"], nlohmann::json(expected));
    EXPECT_EQ(LoggedToFile(), expected);

    // Each event at its point: the next-level command starts level 2 without a "level_start".
    EXPECT_EQ(snapshots[499]["events"].size(), 3u);
    EXPECT_EQ(snapshots[600]["level"], 2);
    EXPECT_EQ(snapshots[600]["events"].size(), 3u);
    // The board opens the panel and logs the failure on the frame after.
    const auto over = static_cast<size_t>(FirstFrame(600, GameOver));
    EXPECT_EQ(snapshots[over]["events"].size(), 3u);
    EXPECT_EQ(snapshots[over + 1]["events"].size(), 5u);
    EXPECT_EQ(snapshots[4449]["events"].size(), 5u);  // the game over logs its pair once
    EXPECT_FALSE(GameOver(snapshots.back()));
}

TEST_F(AnalyticsEventsTest, AGameOverAndThenLevelSelectLogTheFailureOnce) {
    ASSERT_NO_FATAL_FAILURE(Run(4300,
                                "5 click Level1\n"
                                "200 cmd Up\n"
                                "500 click NextLevelButton\n"
                                "4200 click GameOverLevelSelectButton\n"));
    ASSERT_TRUE(GameOver(snapshots[4199]));
    EXPECT_EQ(snapshots.back()["scene"], "LevelSelect");
    const std::vector<std::string> expected{"level_start", "level_complete", "level_end", "level_fail",
                                            "level_end"};
    EXPECT_EQ(snapshots.back()["events"], nlohmann::json(expected));
    EXPECT_EQ(LoggedToFile(), expected);
}
