/*
 * Runs the check-level command inside the test process and checks its exit code and JSON report.
 * For shipped levels the report is turned back into a table row and compared with the one in
 * docs/levels.md; broken files have to name their fault and exit with 3, and bad arguments exit
 * with 2. The last test follows a board from the editor through a saved file into a sim snapshot,
 * to see that both use the same grid. The shared localization reader is reset after each command,
 * so one run does not affect the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "editor/LevelEditor.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"

namespace fs = std::filesystem;

namespace {
struct Checked {
    int code;
    nlohmann::json report;
};

Checked RunCheck(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> all{"check-level"};
    all.insert(all.end(), args.begin(), args.end());
    const int code = CommandLine::Run(all, VELNA_EXECUTABLE, out, err);
    LocalizationReader::Shared().Reset();
    // With false as its last argument, parse gives a discarded value on bad or empty text and does
    // not throw. Callers that want only the exit code can then still read it.
    return {code, nlohmann::json::parse(out.str(), nullptr, false)};
}

// The row of docs/levels.md for a level: its seeds' outcomes and the means, as the report writes them.
std::string ReportRow(int level) {
    std::ifstream in(fs::path(VELNA_SOURCE_ASSETS).parent_path() / "docs" / "levels.md");
    // The bar after the number keeps level 1 from matching the rows of 10 or 19.
    const std::string start = "| " + std::to_string(level) + " | ";
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(start, 0) == 0) {
            return line;
        }
    }
    // An empty row differs from any real one, so a level missing from the table fails the
    // comparison.
    return "";
}

std::string Fixed(double value) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << value;
    return out.str();
}

// The same columns from check-level's report.
std::string RowOf(int level, const nlohmann::json& report) {
    const auto& summary = report["summary"];
    std::string seeds;
    // A win at 12.34 followed by a loss gives `12.3 s / lost`.
    for (const auto& game : report["games"]) {
        seeds +=
            (seeds.empty() ? "" : " / ") + (game["won"] ? Fixed(game["time"]) + " s" : std::string("lost"));
    }
    // A mean can be null, and turning null into a number would throw, so it is written as a dash.
    // The mean of lives used goes to Fixed directly and so has to be a number.
    const auto mean = [](const nlohmann::json& v) { return v.is_null() ? std::string("-") : Fixed(v); };
    return "| " + std::to_string(level) + " | " + std::to_string(summary["won"].get<int>()) + "/" +
           std::to_string(summary["of"].get<int>()) + " | " + seeds + " | " + mean(summary["meanTimeToWin"]) +
           " | " + Fixed(summary["meanLivesUsed"]) + " | " + mean(summary["meanStars"]) + " |";
}
}  // namespace

TEST(CheckLevel, AgreesWithTheLevelsReportOnShippedLevels) {
    for (const int level : {1, 36}) {
        const fs::path file = fs::path(VELNA_SOURCE_ASSETS) / "Levels" / (std::to_string(level) + ".json");
        const Checked checked = RunCheck({file.string(), "--level", std::to_string(level)});
        ASSERT_EQ(checked.code, 0) << checked.report.dump();
        EXPECT_TRUE(checked.report["valid"]);
        EXPECT_TRUE(checked.report["errors"].empty());
        const std::string row = RowOf(level, checked.report);
        // Only the length of the built row is compared, so the document may have further columns
        // after these.
        EXPECT_EQ(ReportRow(level).substr(0, row.size()), row);
        const std::string verdict = checked.report["summary"]["verdict"];
        EXPECT_TRUE(verdict == "fair" || verdict == "too hard" || verdict == "too easy") << verdict;
    }
}

TEST(CheckLevel, ABrokenFileNamesItsFaultAndExitsThree) {
    const TempDirectory dir;
    const auto write = [&](const std::string& name, const std::string& text) {
        const fs::path path = dir.Path() / name;
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned.
        std::ofstream(path) << text;
        return path.string();
    };
    LevelEditor holed;
    // Columns 20 to 22 are three cells, the count expected from the report.
    holed.Line({20, 0}, {22, 0}, LevelEditor::Paint::Open);
    LevelEditor solid;
    solid.Fill({30, 30}, LevelEditor::Paint::Ground);
    std::string crowded = EditorBoard().FileText();
    // Each pass turns the first 0 left between two commas into a 2. That makes 65 more such cells,
    // and the report is expected to list one.
    for (int i = 0; i < 65; ++i) {
        crowded.replace(crowded.find(",0,"), 3, ",2,");
    }
    fs::create_directories(dir.Path() / "folder.json");
    const std::vector<std::tuple<std::string, std::string, size_t>> cases{
        {write("holed.json", holed.Board().FileText()), "LevelFaultStripOpen", 3},
        {write("solid.json", solid.Board().FileText()), "LevelFaultNoOpenCell", 0},
        {write("crowded.json", crowded), "LevelFaultCrowded", 1},
        {write("text.json", "a level, honest"), "LevelFaultFormat", 0},
        {write("short.json", "{\"data\": [1, 1, 1]}"), "LevelFaultFormat", 0},
        {(dir.Path() / "missing.json").string(), "LevelFaultUnreadable", 0},
        {(dir.Path() / "folder.json").string(), "LevelFaultUnreadable", 0},
    };
    for (const auto& [file, reason, cells] : cases) {
        const Checked checked = RunCheck({file});
        EXPECT_EQ(checked.code, 3) << file;
        ASSERT_TRUE(checked.report.is_object()) << file;
        EXPECT_FALSE(checked.report["valid"]);
        EXPECT_TRUE(checked.report["games"].empty()) << "no games on a level that cannot be played";
        ASSERT_FALSE(checked.report["errors"].empty()) << file;
        const auto& error = checked.report["errors"][0];
        EXPECT_EQ(error["reason"], reason) << file;
        EXPECT_FALSE(error["message"].get<std::string>().empty());
        EXPECT_EQ(error["cells"].size(), cells) << file;
    }
    EXPECT_EQ(RunCheck({}).code, 2);
    // No x.json exists here, and a missing file would give 3, so the 2 shows that the level number
    // is refused first.
    EXPECT_EQ(RunCheck({"x.json", "--level", "0"}).code, 2);
}

TEST(CheckLevel, ASavedLevelPlaysOnTheGridTheEditorDrew) {
    LevelEditor editor;
    // The rectangle lies off the middle of the 64 x 48 board, so a grid that came back mirrored
    // would fail on its cells.
    editor.Rect({10, 10}, {20, 30}, LevelEditor::Paint::Ground);
    editor.PlaceEnemy({40, 20}, EnemyKind::Harvester);
    const TempDirectory dir;
    const fs::path file = dir.Path() / "mine.json";
    ASSERT_TRUE(TextFile::WriteAtomically(file, editor.Board().FileText()));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(CommandLine::Run({"sim", "--level-file", file.string(), "--frames", "1", "--grid"},
                               VELNA_EXECUTABLE, out, err),
              0)
        << err.str();
    LocalizationReader::Shared().Reset();
    const auto snapshot = nlohmann::json::parse(out.str());
    const auto& rows = snapshot["board"]["grid"];
    ASSERT_EQ(rows.size(), 48u);
    for (int y = 0; y < 48; ++y) {
        // The snapshot is indexed by row and then column, while the editor's At takes x first.
        const std::string row = rows[static_cast<size_t>(y)];
        for (int x = 0; x < 64; ++x) {
            const bool ground = editor.Board().At({x, y}) == CellCode::Filled;
            ASSERT_EQ(row[static_cast<size_t>(x)] != '.', ground) << x << ", " << y;
        }
    }
    EXPECT_EQ(snapshot["enemies"].size(), 1u);
}
