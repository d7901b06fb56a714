/*
 * Paints obstacle themes onto an empty board and measures the outcome instead of comparing it with
 * fixed pictures. The themed tests go through Painted, which makes a new canvas and generator on
 * each call, so nothing carries over between boards. They check that the filled area follows the
 * budget and that the variants of a theme differ enough. Two further tests paint twice on one
 * canvas and place corner notches at known cells.
 */
#include "LevelRules.h"
#include "ObstaclePainter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The budget test uses seeds 0 to 11 and judges their average, so a single sparse or crowded board
// does not fail it.
constexpr int Seeds = 12;
const std::vector<Theme> Themes{Theme::Pillars, Theme::Crosses, Theme::Bulges, Theme::Islands,
                                Theme::Rings,   Theme::Walls,   Theme::Stairs};

LevelCanvas Painted(Theme theme, int budget, int variant, std::uint64_t seed) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    SplitMix64 rng(seed);
    ObstaclePainter(canvas, rng).Paint(theme, budget, variant);
    return canvas;
}

// A canvas with nothing but the strip has the maximum number of open cells and gives 0, so the
// strip itself is not counted.
int ObstacleCells(const LevelCanvas& canvas) { return LevelRules::MaxOpenCells - canvas.OpenCellCount(); }

// The switch has no default, which lets the compiler warn when a theme lacks its case. The names
// label the test instances and have to be distinct.
std::string ThemeName(Theme theme) {
    switch (theme) {
    case Theme::Pillars: return "Pillars";
    case Theme::Islands: return "Islands";
    case Theme::Bulges: return "Bulges";
    case Theme::Crosses: return "Crosses";
    case Theme::Rings: return "Rings";
    case Theme::Walls: return "Walls";
    case Theme::Stairs: return "Stairs";
    }
    return "Unknown";
}

class ThemeCase : public testing::TestWithParam<Theme> {};

} // namespace

// The designer plans the shrinking open area through budgets, so every arrangement has to
// land near the cells it was given; on average over seeds, within a factor of about 1.6.
TEST_P(ThemeCase, EveryArrangementCoversRoughlyItsBudget) {
    for (int variant = 0; variant < ThemeVariants; ++variant) {
        for (const int budget : {150, 300, 450}) {
            int total = 0;
            for (std::uint64_t seed = 0; seed < Seeds; ++seed) {
                total += ObstacleCells(Painted(GetParam(), budget, variant, seed));
            }
            // For a budget of 300 the twelve boards are given 3600 cells together, so their total
            // has to lie above 1800 and below 5760.
            const double ratio = static_cast<double>(total) / (Seeds * budget);
            EXPECT_GT(ratio, 0.5) << "variant " << variant << ", budget " << budget;
            EXPECT_LT(ratio, 1.6) << "variant " << variant << ", budget " << budget;
        }
    }
}

TEST_P(ThemeCase, ArrangementsLookDifferent) {
    constexpr int budget = 300;
    for (int a = 0; a < ThemeVariants; ++a) {
        for (int b = a + 1; b < ThemeVariants; ++b) {
            // Both boards use seed 1 and the same budget, so the variant is the only input that
            // differs. Each pair is compared once.
            EXPECT_GE(Painted(GetParam(), budget, a, 1).LayoutDifference(Painted(GetParam(), budget, b, 1)),
                      LevelRules::MinLayoutDifference)
                << "variants " << a << " and " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeCase, testing::ValuesIn(Themes),
                         [](const testing::TestParamInfo<Theme>& test) { return ThemeName(test.param); });

// A second theme is painted on top of the first: it adds ground and never clears any.
TEST(ObstaclePainterTest, LaterThemesKeepEarlierGround) {
    for (const Theme first : Themes) {
        for (const Theme second : Themes) {
            LevelCanvas canvas = LevelCanvas::WithStrip();
            SplitMix64 rng(5);
            // One painter and one generator serve both calls, so the second theme continues the
            // random sequence where the first one left off.
            ObstaclePainter painter(canvas, rng);
            painter.Paint(first, 250, 3);
            // Has to be copied between the two calls, as the second one paints on the same canvas.
            const LevelCanvas before = canvas;
            painter.Paint(second, 150, 1);
            for (int x = 0; x < LevelCanvas::Width; ++x) {
                for (int y = 0; y < LevelCanvas::Height; ++y) {
                    if (before.At(x, y) == CellCode::Filled) {
                        // ASSERT ends the test at the first lost cell instead of reporting
                        // thousands of them.
                        ASSERT_EQ(canvas.At(x, y), CellCode::Filled) << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(ObstaclePainterTest, CornerNotchesSitInTheFieldCorners) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    SplitMix64 rng(0);
    ObstaclePainter(canvas, rng).CornerNotches(3, 2, false);
    // The first size goes to the two corners at high y, the second to the two at low y: two 3 x 3
    // squares and two 2 x 2 squares, 26 cells.
    EXPECT_EQ(ObstacleCells(canvas), 2 * 9 + 2 * 4);
    // The cell of each notch that lies farthest from its corner. The inside spans x 3 to 60 and y
    // 3 to 44, so a 3 x 3 notch at high y reaches (5, 42) and a 2 x 2 one at low y reaches (4, 4).
    for (const CellPoint corner : {CellPoint{5, 42}, CellPoint{58, 42}, CellPoint{4, 4}, CellPoint{59, 4}}) {
        EXPECT_EQ(canvas.At(corner), CellCode::Filled) << corner.x << ", " << corner.y;
    }
    EXPECT_EQ(canvas.At(5, 5), CellCode::Empty);

    LevelCanvas triangles = LevelCanvas::WithStrip();
    ObstaclePainter(triangles, rng).CornerNotches(4, 4, true);
    // As triangles the rows shrink by one cell each, 10 cells per corner. At the low-x, low-y
    // corner, row y 3 runs from x 3 to 6 and row y 4 only to x 5.
    EXPECT_EQ(ObstacleCells(triangles), 4 * (4 + 3 + 2 + 1));
    EXPECT_EQ(triangles.At(6, 3), CellCode::Filled);
    EXPECT_EQ(triangles.At(6, 4), CellCode::Empty);
}
