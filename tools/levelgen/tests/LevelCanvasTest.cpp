/*
 * Checks LevelCanvas's drawing, mirroring, gap filling, comparison and text output against cells
 * worked out by hand. The boards start from WithStrip, except in the ellipse test, which draws on
 * a default canvas. The ring test also runs OpenRegions over the result, to show whether the
 * inside and outside are connected.
 */
#include "LevelCanvas.h"
#include "LevelRules.h"
#include "OpenRegions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LevelCanvasTest, StripSurroundsAnOpenField) {
    const LevelCanvas canvas = LevelCanvas::WithStrip();
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            EXPECT_EQ(canvas.At(x, y) == CellCode::Filled, LevelRules::InStrip(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(canvas.OpenCellCount(), LevelRules::MaxOpenCells);
}

namespace {

struct RingCase {
    Side opening;
    CellPoint gapCell;
};

std::string SideName(Side side) {
    switch (side) {
    case Side::Left: return "Left";
    case Side::Right: return "Right";
    case Side::Bottom: return "Bottom";
    case Side::Top: return "Top";
    }
    return "Unknown";
}

class RingOpeningCase : public testing::TestWithParam<RingCase> {};

} // namespace

// Ring x 20..31, y 15..24, walls 2 thick, a 4-cell gap in the middle of one side.
TEST_P(RingOpeningCase, LeavesOneGapOnTheChosenSide) {
    const std::vector<CellPoint> sideMiddles{{20, 20}, {31, 20}, {26, 15}, {26, 24}};
    LevelCanvas canvas = LevelCanvas::WithStrip();
    canvas.DrawRing({20, 15, 12, 10}, 2, GetParam().opening, 4);
    for (const CellPoint middle : sideMiddles) {
        const bool gap = middle == GetParam().gapCell;
        EXPECT_EQ(canvas.IsOpen(middle.x, middle.y), gap) << middle.x << ", " << middle.y;
    }
    // Wall cells 2 * 2 * (12 + 10) less the four corner blocks counted twice, less the gap.
    EXPECT_EQ(canvas.OpenCellCount(), LevelRules::MaxOpenCells - (88 - 16 - 8));
    // The gap joins the ring's inside to the field around it, giving one region. The 5x5 patch
    // then covers the 4-cell gap through the 2-cell wall, which cuts the inside off as a second
    // region.
    EXPECT_EQ(OpenRegions(canvas).Sizes().size(), 1u);
    canvas.FillRect({GetParam().gapCell.x - 2, GetParam().gapCell.y - 2, 5, 5});
    EXPECT_EQ(OpenRegions(canvas).Sizes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Sides, RingOpeningCase,
                         testing::Values(RingCase{Side::Left, {20, 20}}, RingCase{Side::Right, {31, 20}},
                                         RingCase{Side::Bottom, {26, 15}}, RingCase{Side::Top, {26, 24}}),
                         [](const testing::TestParamInfo<RingCase>& test) {
                             // GoogleTest takes test names made of letters, digits and
                             // underscores, so the side is spelled out.
                             return SideName(test.param.opening);
                         });

TEST(LevelCanvasTest, MirrorsCopyOneHalfOntoTheOther) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    canvas.Set(5, 10, CellCode::Filled);
    canvas.Set(31, 40, CellCode::Ball);
    canvas.Set(50, 20, CellCode::Filled);
    // Column x maps to 63 - x: 5 lands on 58 and 31 on 32. The filled cell at (50, 20) is
    // overwritten by the empty one at (13, 20).
    canvas.MirrorLeftToRight();
    EXPECT_EQ(canvas.At(58, 10), CellCode::Filled);
    EXPECT_EQ(canvas.At(32, 40), CellCode::Ball);
    EXPECT_EQ(canvas.At(50, 20), CellCode::Empty);
    // Row y maps to 47 - y, so 10 lands on 37. (58, 37) gets filled because the first mirror had
    // already copied the cell to (58, 10).
    canvas.MirrorBottomToTop();
    EXPECT_EQ(canvas.At(5, 37), CellCode::Filled);
    EXPECT_EQ(canvas.At(58, 37), CellCode::Filled);
    EXPECT_EQ(canvas.At(31, 40), CellCode::Empty);
}

// Two blocks side by side with a gap of 1, 2 or 3 cells: only the 3-cell gap survives.
TEST(LevelCanvasTest, NarrowGapsFillAndWideOnesStay) {
    for (int gap = 1; gap <= 3; ++gap) {
        LevelCanvas canvas = LevelCanvas::WithStrip();
        canvas.FillRect({10, 10, 4, 4});
        canvas.FillRect({14 + gap, 10, 4, 4});
        canvas.FillNarrowGaps(3);
        EXPECT_EQ(canvas.IsOpen(14, 11), gap == 3) << "gap " << gap;
        // Row 14 lies just above the blocks, which end at row 13, so the filling must not spill
        // past them.
        EXPECT_TRUE(canvas.IsOpen(14, 14)) << "gap " << gap;
    }
}

TEST(LevelCanvasTest, LayoutDifferenceIgnoresEnemies) {
    LevelCanvas a = LevelCanvas::WithStrip();
    LevelCanvas b = LevelCanvas::WithStrip();
    a.Set(10, 10, CellCode::Ball);
    b.Set(20, 20, CellCode::Harvester);
    EXPECT_EQ(a.LayoutDifference(b), 0);
    b.FillRect({10, 10, 3, 2});
    // The block covers 3 * 2 = 6 cells, including (10, 10), where a ball against a filled cell
    // counts as a difference.
    EXPECT_EQ(a.LayoutDifference(b), 6);
    EXPECT_EQ(b.LayoutDifference(a), 6);
}

// Cell x spans [x, x + 1), so an ellipse centred on (32, 24) is symmetric on the board.
TEST(LevelCanvasTest, EllipseFillsCellsWhoseCentresLieInside) {
    LevelCanvas canvas;
    canvas.FillEllipse(32.0, 24.0, 5.0, 3.0);
    // Cell 27 has its centre at 27.5, which is 4.5 from the middle and within the radius of 5;
    // cell 26 is 5.5 away. Upwards, row 26 is 2.5 away and row 27 is 3.5, against a radius of 3.
    EXPECT_EQ(canvas.At(27, 23), CellCode::Filled);
    EXPECT_EQ(canvas.At(26, 23), CellCode::Empty);
    EXPECT_EQ(canvas.At(31, 26), CellCode::Filled);
    EXPECT_EQ(canvas.At(31, 27), CellCode::Empty);
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            EXPECT_EQ(canvas.At(x, y), canvas.At(LevelCanvas::Width - 1 - x, LevelCanvas::Height - 1 - y));
        }
    }
}

TEST(LevelCanvasTest, PictureShowsTopRowFirst) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    canvas.Set(3, 44, CellCode::SuperBall);
    canvas.Set(60, 3, CellCode::HeavyBall);
    const std::string picture = canvas.Picture();
    const std::size_t rowLength = LevelCanvas::Width + 1;
    ASSERT_EQ(picture.size(), rowLength * LevelCanvas::Height);
    EXPECT_EQ(picture.substr(0, rowLength), std::string(LevelCanvas::Width, '#') + "\n");
    EXPECT_EQ(picture.substr(3 * rowLength, 5), "###5.");
    EXPECT_EQ(picture.substr(44 * rowLength + 59, 6), ".3###\n");
}
