/*
 * Tests the level rules by starting from a board that passes and breaking it in one place.
 * ValidLevel builds that board for a level number, a case's change edits it, and the validator's
 * messages are searched for the expected fragment. The second half does the same to the complete
 * set of designed levels, where the rules compare levels with each other. Both halves first
 * establish that the unchanged input gives no problems, since a finding would otherwise prove
 * nothing about the change.
 */
#include "LevelDesigner.h"
#include "LevelRules.h"
#include "LevelValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Far apart, clear of the entry and of the block below, each with 5x5 room.
constexpr std::array<CellPoint, 9> EnemySpots{
    {{8, 20}, {8, 38}, {20, 30}, {20, 14}, {30, 40}, {52, 20}, {52, 40}, {40, 15}, {30, 25}}};
// Covers x 40 to 47 and y 30 to 37. Its 64 cells are enough for the 40 that an obstacle level
// needs.
constexpr CellRect Block{40, 30, 8, 8};

// A level that passes every rule at the given level number: one obstacle block from level 11
// on, each enemy kind the level allows once, and ordinary balls up to the smallest legal count.
LevelCanvas ValidLevel(int level) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    if (level >= LevelRules::FirstObstacleLevel) {
        canvas.FillRect(Block);
    }
    // Each allowed kind goes in before the padding with balls, so late levels also meet the rule
    // on the number of different kinds.
    std::vector<CellCode> kinds;
    for (const CellCode kind : CellCodes::kEnemies) {
        if (level >= LevelRules::FirstLevelFor(kind)) {
            kinds.push_back(kind);
        }
    }
    // EnemySpots has nine places and the index below is not checked against them, so the smallest
    // legal count must not exceed nine. At level 85 the list is filled up to 7.
    while (static_cast<int>(kinds.size()) < LevelRules::EnemyCountRange(level).min) {
        kinds.push_back(CellCode::Ball);
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        canvas.Set(EnemySpots[i].x, EnemySpots[i].y, kinds[i]);
    }
    return canvas;
}

// Matches a part of any message, so a case can leave out the level prefix and does not depend on
// the order or number of problems.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
        return problem.find(fragment) != std::string::npos;
    });
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        text += problem + "\n";
    }
    return text;
}

// One edit to the valid board of the given level, with a piece of the message it has to cause. The
// level number matters as much as the edit: a harvester is too early at 20 and allowed at 21.
struct LevelCase {
    const char* name;
    int level;
    std::function<void(LevelCanvas&)> change;
    // Empty when the change must keep the level valid.
    std::string expected;
};

// Several cases sit on both sides of a limit. The strip takes x 0 to 2, so a ball at x 4 has the
// one free column it needs, while a harvester needs two and first passes at x 5. The distances fit
// an entry at (32, 3): y 11 is 8 cells above it and rejected, y 12 is 9 above and accepted. The
// lane below that ends at y 10, so a filled cell at y 11 is fine.
const std::vector<LevelCase> LevelCases{
    {"enemy on the strip", 11, [](LevelCanvas& c) { c.Set(2, 25, CellCode::Ball); },
     "border strip is open at (2, 25)"},
    {"enemy beside the strip", 11, [](LevelCanvas& c) { c.Set(3, 25, CellCode::Ball); },
     "ball at (3, 25) has filled cells around it"},
    {"enemy touching an obstacle corner", 11, [](LevelCanvas& c) { c.Set(39, 29, CellCode::Ball); },
     "ball at (39, 29) has filled cells around it"},
    {"ball one cell off the strip", 11, [](LevelCanvas& c) { c.Set(4, 25, CellCode::Ball); }, ""},
    {"harvester one cell off the strip", 21, [](LevelCanvas& c) { c.Set(4, 25, CellCode::Harvester); },
     "harvester at (4, 25) has filled cells around it"},
    {"harvester two cells off the strip", 21, [](LevelCanvas& c) { c.Set(5, 25, CellCode::Harvester); }, ""},
    {"enemy exactly 8 cells above the entry", 11, [](LevelCanvas& c) { c.Set(32, 11, CellCode::Ball); },
     "ball at (32, 11) is within 8 cells of the entry"},
    {"enemy diagonally within 8 of the entry", 11, [](LevelCanvas& c) { c.Set(37, 9, CellCode::Ball); },
     "within 8 cells of the entry"},
    {"enemy 9 cells above the entry", 11, [](LevelCanvas& c) { c.Set(32, 12, CellCode::Ball); }, ""},
    {"enemies touching diagonally", 11,
     [](LevelCanvas& c) {
         // One cell apart on both axes. The pair in the next case is 2 apart in x and 1 in y,
         // which is enough.
         c.Set(20, 20, CellCode::Ball);
         c.Set(21, 21, CellCode::Ball);
     },
     "not 2 cells apart"},
    {"enemy replaced by two neighbours 2 apart", 11,
     [](LevelCanvas& c) {
         // Removing one enemy before adding two keeps the net gain at one, so the enemy count
         // stays legal and only the spacing is tested.
         c.Set(EnemySpots[0].x, EnemySpots[0].y, CellCode::Empty);
         c.Set(20, 20, CellCode::Ball);
         c.Set(22, 21, CellCode::Ball);
     },
     ""},
    {"entry lane blocked at its top", 11, [](LevelCanvas& c) { c.Set(32, 10, CellCode::Filled); },
     "entry lane is filled at (32, 10)"},
    {"obstacle just above the entry lane", 11, [](LevelCanvas& c) { c.Set(32, 11, CellCode::Filled); }, ""},
    {"wall across the field", 11,
     [](LevelCanvas& c) {
         // Fills column 25 from y 3 to 44, the full height inside the strip, so there is no way
         // round the wall.
         c.FillRect({25, 3, 1, 42});
     },
     "falls into 2 regions"},
    {"too little open area", 11,
     [](LevelCanvas& c) {
         // Covers 20 * 42 = 840 cells. Of the 2436 inside the strip the block leaves 2372, and
         // this leaves at most 1532, below the required 1600.
         c.FillRect({3, 3, 20, 42});
     },
     "open cells, outside 1600..2436"},
    {"heavy ball too early", 10, [](LevelCanvas& c) { c.Set(20, 20, CellCode::HeavyBall); },
     "heavy ball appears before level 11"},
    {"harvester too early", 20, [](LevelCanvas& c) { c.Set(20, 20, CellCode::Harvester); },
     "harvester appears before level 21"},
    {"super ball too early", 30, [](LevelCanvas& c) { c.Set(20, 20, CellCode::SuperBall); },
     "super ball appears before level 31"},
    {"too many enemies", 15,
     [](LevelCanvas& c) {
         // The valid level 15 already holds the minimum of 3 enemies, so two more make 5.
         c.Set(20, 20, CellCode::Ball);
         c.Set(24, 24, CellCode::Ball);
     },
     "enemy count 5 outside 3..4"},
    {"too few enemies", 85, [](LevelCanvas& c) { c.Set(EnemySpots[0].x, EnemySpots[0].y, CellCode::Empty); },
     "enemy count 6 outside 7..9"},
    {"late level with one kind", 85,
     [](LevelCanvas& c) {
         // Swaps every enemy for a ball where it stands, so the count stays legal and only the
         // variety is lost.
         for (const CellPoint spot : EnemySpots) {
             if (CellCodes::IsEnemy(c.At(spot))) {
                 c.Set(spot.x, spot.y, CellCode::Ball);
             }
         }
     },
     "enemy kinds: 1, needs at least 3"},
    {"open board with an obstacle", 5,
     [](LevelCanvas& c) {
         // 11 * 10 = 110 cells, a little over the limit of 100.
         c.FillRect({12, 22, 11, 10});
     },
     "an open board may fill at most 100 cells"},
    {"obstacle level without obstacles", 40, [](LevelCanvas& c) { c.ClearRect(Block); },
     "needs at least 40 obstacle cells"},
    {"unknown cell code", 11, [](LevelCanvas& c) { c.Set(10, 10, static_cast<CellCode>(7)); },
     "unknown code 7 at (10, 10)"},
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const LevelCase& test, std::ostream* out) { *out << test.name; }

class LevelValidatorCase : public testing::TestWithParam<LevelCase> {};

// GoogleTest accepts only letters, digits and underscores in parameter names, and they must be
// unique within the suite. Case names that differ only in punctuation or spacing would therefore
// collide.
std::string TestName(const char* name) {
    std::string text = name;
    // The cast is needed because isalnum is undefined for a negative char.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return text;
}

} // namespace

// The base for the cases below: if an unchanged level failed here, a message after an edit could
// not be put down to that edit.
TEST(LevelValidatorTest, TheTestLevelsPassAtEveryLevel) {
    for (int level = 1; level <= LevelRules::LevelCount; ++level) {
        const std::vector<std::string> problems = LevelValidator().CheckLevel(level, ValidLevel(level));
        EXPECT_TRUE(problems.empty()) << "level " << level << ":\n" << Joined(problems);
    }
}

TEST(LevelValidatorTest, NoticesAHoleAnywhereInTheStrip) {
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            if (!LevelRules::InStrip(x, y)) {
                continue;
            }
            // A fresh level for every strip cell, so exactly one hole is open per check and the
            // message has to name that cell.
            LevelCanvas canvas = ValidLevel(11);
            canvas.Set(x, y, CellCode::Empty);
            const std::string hole =
                "border strip is open at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            EXPECT_TRUE(Mentions(LevelValidator().CheckLevel(11, canvas), hole)) << hole;
        }
    }
}

TEST_P(LevelValidatorCase, ReportsExactlyTheBrokenRule) {
    const LevelCase& test = GetParam();
    LevelCanvas canvas = ValidLevel(test.level);
    test.change(canvas);
    const std::vector<std::string> problems = LevelValidator().CheckLevel(test.level, canvas);
    // An empty expectation demands no problems at all. Otherwise one matching message is enough
    // and others may stand beside it, as one edit can break several rules.
    if (test.expected.empty()) {
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    } else {
        EXPECT_TRUE(Mentions(problems, test.expected)) << "expected \"" << test.expected << "\" in:\n"
                                                       << Joined(problems);
        // The fragments leave out the level number, so the prefix is checked separately.
        EXPECT_TRUE(Mentions(problems, "level " + std::to_string(test.level) + ": ")) << Joined(problems);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelValidatorCase, testing::ValuesIn(LevelCases),
                         [](const testing::TestParamInfo<LevelCase>& test) {
                             return TestName(test.param.name);
                         });

namespace {

// Like LevelCase, but the change works on the whole list of levels and the expected text is never
// empty.
struct SetCase {
    const char* name;
    std::function<void(std::vector<LevelCanvas>&)> change;
    std::string expected;
};

// Index i holds level i + 1, so copying levels[49] to levels[50] makes level 51 repeat level 50.
// Open boards have to differ in 1 cell, obstacle levels in 40.
const std::vector<SetCase> SetCases{
    {"a level missing", [](std::vector<LevelCanvas>& levels) { levels.pop_back(); },
     "expected 90 levels, got 89"},
    {"two open boards alike", [](std::vector<LevelCanvas>& levels) { levels[1] = levels[0]; },
     "level 2: layout differs from level 1 in 0 cells, needs 1"},
    {"an obstacle level repeated", [](std::vector<LevelCanvas>& levels) { levels[50] = levels[49]; },
     "level 51: layout differs from level 50 in 0 cells, needs 40"},
    {"an obstacle level barely changed",
     [](std::vector<LevelCanvas>& levels) {
         levels[70] = levels[30];
         int filled = 0;
         // Starts from a copy of level 31 and fills 30 empty cells, from the row just inside the
         // upper strip downwards. Cells that are already taken are skipped, so the difference is
         // exactly 30, ten short of the 40 needed.
         for (int y = LevelCanvas::Height - 4; y >= 0 && filled < 30; --y) {
             for (int x = 0; x < LevelCanvas::Width && filled < 30; ++x) {
                 if (levels[70].At(x, y) == CellCode::Empty) {
                     levels[70].Set(x, y, CellCode::Filled);
                     ++filled;
                 }
             }
         }
     },
     "level 71: layout differs from level 31 in 30 cells, needs 40"},
    {"last ten levels a little more open than the ten before",
     [](std::vector<LevelCanvas>& levels) {
         // Copying levels 71-80 over 81-90 gives both groups the same average open area, so the
         // edits to level 81 that follow have to tip the balance on their own.
         for (std::size_t i = 0; i < 10; ++i) {
             levels[80 + i] = levels[70 + i];
         }
         levels[80].ClearRect({3, 3, 58, 42});
         levels[80].Overlay(levels[70]);
         levels[80].Set(LevelCanvas::Width / 2, LevelCanvas::Height - 4, CellCode::Empty);
     },
     "levels 81-90 have more open area on average"},
};

void PrintTo(const SetCase& test, std::ostream* out) { *out << test.name; }

class LevelSetCase : public testing::TestWithParam<SetCase> {
protected:
    // Designing the whole set is done once for the suite and shared by its cases.
    static void SetUpTestSuite() { designed = LevelDesigner().DesignAll(); }
    static std::vector<LevelCanvas> designed;
};

std::vector<LevelCanvas> LevelSetCase::designed;

} // namespace

TEST_P(LevelSetCase, ReportsTheBrokenSetRule) {
    ASSERT_TRUE(LevelValidator().CheckSet(designed).empty());
    // Cases edit a copy, because the designed set is static and the next case needs it unchanged.
    std::vector<LevelCanvas> levels = designed;
    GetParam().change(levels);
    const std::vector<std::string> problems = LevelValidator().CheckSet(levels);
    EXPECT_TRUE(Mentions(problems, GetParam().expected)) << "expected \"" << GetParam().expected << "\" in:\n"
                                                         << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelSetCase, testing::ValuesIn(SetCases),
                         [](const testing::TestParamInfo<SetCase>& test) {
                             return TestName(test.param.name);
                         });
