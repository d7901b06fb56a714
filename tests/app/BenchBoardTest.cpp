#include <gtest/gtest.h>

#include "app/BenchBoard.h"
#include "support/LogCapture.h"

// `velna-torvik bench` prints its figures alone: its boards find every text they show.
TEST(BenchBoard, ItsBoardShowsTheGameTextsAndTheMeasuredLevel) {
    const LogCapture log;
    BenchBoard board(BenchBoard::BusyLevel(), VELNA_SOURCE_ASSETS);
    board.GetEngine().Step(1.0f / 60.0f);
    EXPECT_FALSE(log.Has("not found")) << (log.lines.empty() ? "" : log.lines.front());
    EXPECT_EQ(board.Map().MaxX, 64);
    EXPECT_EQ(board.Map().MaxY, 48);
}
