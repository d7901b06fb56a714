/*
 * Checks that a level survives being written as JSON text and read back, and pins down the text
 * itself: a single data array of 64 columns with 48 cells each, one column to a line. The layout
 * tests share one sample board whose cells are placed so that swapping x and y gets noticed. The
 * last test feeds malformed documents to the reader and expects std::runtime_error for each.
 */
#include "LevelFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The rectangle covers x 10 to 14 and y 20 to 22, and the four single cells each hold a different
// enemy code, so a mixed-up position or code shows.
LevelCanvas SampleLevel() {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    canvas.FillRect({10, 20, 5, 3});
    canvas.Set(5, 7, CellCode::HeavyBall);
    canvas.Set(40, 9, CellCode::Ball);
    canvas.Set(50, 30, CellCode::Harvester);
    canvas.Set(20, 40, CellCode::SuperBall);
    return canvas;
}

std::string WithData(const std::string& values) { return "{\"data\": [" + values + "]}"; }

// Commas go between values only: 3 gives two commas, 0 gives an empty string.
std::string Repeated(const std::string& value, int count) {
    std::string values;
    for (int i = 0; i < count; ++i) {
        values += (i > 0 ? "," : "") + value;
    }
    return values;
}

} // namespace

TEST(LevelFileTest, ReadingBackGivesTheSameLevel) {
    const LevelCanvas level = SampleLevel();
    EXPECT_EQ(LevelFile::FromJson(LevelFile::ToJson(level)), level);
}

// The game reads cell (x, y) at index x * 48 + y: column x = 0 first, from y = 0 up.
TEST(LevelFileTest, StoresTheBoardColumnByColumn) {
    const nlohmann::json document = nlohmann::json::parse(LevelFile::ToJson(SampleLevel()));
    ASSERT_EQ(document.size(), 1u);
    const nlohmann::json& data = document.at("data");
    ASSERT_EQ(data.size(), 3072u);
    EXPECT_EQ(data[5 * 48 + 7], 3);
    // Cell (7, 5), the mirror of the heavy ball at (5, 7), has to stay empty.
    EXPECT_EQ(data[7 * 48 + 5], 0);
    EXPECT_EQ(data[40 * 48 + 9], 2);
    EXPECT_EQ(data[50 * 48 + 30], 4);
    EXPECT_EQ(data[20 * 48 + 40], 5);
    EXPECT_EQ(data[12 * 48 + 21], 1);
    EXPECT_EQ(data[21 * 48 + 12], 0);
}

TEST(LevelFileTest, WritesOneLinePerColumn) {
    std::istringstream text(LevelFile::ToJson(SampleLevel()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // 64 columns plus the opening and the closing line. The last column sits at index 64 and has
    // no comma after it.
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines.front(), "{\"data\": [");
    EXPECT_EQ(lines.back(), "]}");
    EXPECT_EQ(lines[1], "  " + Repeated("1", 48) + ",");
    EXPECT_EQ(lines[64], "  " + Repeated("1", 48));
}

TEST(LevelFileTest, RejectsMalformedLevels) {
    // One value short of the 64 * 48 = 3072 a board needs, so a case that appends one value fails
    // because of that value.
    const std::string fullColumn = Repeated("0", 3071);
    // The huge number is 2^64 - 1, which would turn into -1 if it were narrowed to a signed type
    // before the range check.
    const std::vector<std::string> malformed{
        "not json",
        "[]",
        "{}",
        "{\"data\": 5}",
        WithData(fullColumn),
        WithData(fullColumn + ",0,0"),
        WithData(fullColumn + ",6"),
        WithData(fullColumn + ",-1"),
        WithData(fullColumn + ",1.5"),
        WithData(fullColumn + ",\"1\""),
        WithData(fullColumn + ",18446744073709551615"),
    };
    for (const std::string& text : malformed) {
        EXPECT_THROW(LevelFile::FromJson(text), std::runtime_error) << text.substr(0, 40);
    }
    // The same zeros with a legal last code are accepted, even though the border strip is open:
    // the reader checks form, not level rules.
    EXPECT_NO_THROW(LevelFile::FromJson(WithData(fullColumn + ",5")));
}
