/*
 * Checks that the random joins between rooms form a spanning tree, for several grid sizes and 20
 * seeds each. One helper counts the joins, the other walks through them from room (0, 0) and
 * counts the rooms it reaches. Together the two numbers are sufficient: a connected grid of n
 * rooms with n - 1 joins cannot contain a loop.
 */
#include "RoomTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Grid {
    int columns;
    int rows;
};

class RoomTreeGrid : public testing::TestWithParam<Grid> {};

// A join is asked for from its higher side: column c stands for the one between c - 1 and c, and
// rows work alike. Each join is thus counted once, and index 0 has none to ask for.
int CountJoins(const RoomTree& tree, Grid grid) {
    int joins = 0;
    for (int c = 0; c < grid.columns; ++c) {
        for (int r = 0; r < grid.rows; ++r) {
            joins += c > 0 && tree.JoinedAcrossColumn(c, r) ? 1 : 0;
            joins += r > 0 && tree.JoinedAcrossRow(c, r) ? 1 : 0;
        }
    }
    return joins;
}

// Depth-first walk with an explicit stack. The grid must have at least one room, since the walk
// starts by marking room 0.
int CountReachable(const RoomTree& tree, Grid grid) {
    std::vector<bool> seen(static_cast<std::size_t>(grid.columns * grid.rows), false);
    std::vector<std::pair<int, int>> pending{{0, 0}};
    seen[0] = true;
    int reached = 0;
    const auto visit = [&](int c, int r) {
        const auto room = static_cast<std::size_t>(c * grid.rows + r);
        if (!seen[room]) {
            // Marked when pushed, not when popped, so a room that is reachable from two sides is
            // still counted once.
            seen[room] = true;
            pending.push_back({c, r});
        }
    };
    while (!pending.empty()) {
        const auto [c, r] = pending.back();
        pending.pop_back();
        ++reached;
        if (c > 0 && tree.JoinedAcrossColumn(c, r)) {
            visit(c - 1, r);
        }
        // The join to the next column is stored under that column, hence c + 1 here and plain c
        // for the step back.
        if (c + 1 < grid.columns && tree.JoinedAcrossColumn(c + 1, r)) {
            visit(c + 1, r);
        }
        if (r > 0 && tree.JoinedAcrossRow(c, r)) {
            visit(c, r - 1);
        }
        if (r + 1 < grid.rows && tree.JoinedAcrossRow(c, r + 1)) {
            visit(c, r + 1);
        }
    }
    return reached;
}

} // namespace

// A spanning tree: every room reachable, and no more joins than that needs.
TEST_P(RoomTreeGrid, JoinsEveryRoomWithoutLoops) {
    const Grid grid = GetParam();
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        SplitMix64 rng(seed);
        const RoomTree tree(grid.columns, grid.rows, rng);
        EXPECT_EQ(CountReachable(tree, grid), grid.columns * grid.rows) << "seed " << seed;
        // A 3 x 2 grid has 6 rooms and needs 5 joins; a 1 x 1 grid needs none.
        EXPECT_EQ(CountJoins(tree, grid), grid.columns * grid.rows - 1) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoomTreeGrid, testing::Values(Grid{1, 1}, Grid{3, 2}, Grid{5, 3}, Grid{4, 4}),
                         [](const testing::TestParamInfo<Grid>& test) {
                             return std::to_string(test.param.columns) + "x" +
                                    std::to_string(test.param.rows);
                         });
