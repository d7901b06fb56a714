/*
 * Starts each level from 1 to LevelManager::MaxLevels and holds the board it loads to a common set
 * of rules: a filled border strip, a bounded number of empty cells in one connected region, and
 * enemies with open cells around them. CheckLevel makes these checks and returns a tally of enemy
 * kinds, which the test then compares with what the level number allows. Grids already met are
 * kept in a set, so a repeated board shows as a failed insert.
 */
#include "support/BoardFixture.h"

#include "ui/LevelManager.h"

#include <cmath>
#include <map>
#include <set>

namespace {
constexpr int kEmpty = BaseMap::CM_EMPTY;

// Flood fill through the four side neighbours, so cells touching only at a corner do not connect.
// The start cell is counted without being tested: from {-1, -1} no neighbour is on the board and
// the result is 1, which cannot match a StartEmpty of 0.
int RegionSize(const IntGrid& grid, Cell from) {
    std::vector<Cell> stack{from};
    std::set<std::pair<int, int>> seen{{from.x, from.y}};
    while (!stack.empty()) {
        const Cell c = stack.back();
        stack.pop_back();
        for (const Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell n{c.x + d.x, c.y + d.y};
            // The bounds are tested before the grid is read, and a cell is marked when pushed, so
            // it never goes on the stack twice.
            if (n.x >= 0 && n.y >= 0 && n.x < 64 && n.y < 48 && grid(n.x, n.y) == kEmpty &&
                seen.insert({n.x, n.y}).second) {
                stack.push_back(n);
            }
        }
    }
    return static_cast<int>(seen.size());
}

Cell FirstEmpty(const IntGrid& grid) {
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 48; ++y) {
            if (grid(x, y) == kEmpty) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

// Does no bounds check of its own, so c has to lie at least one cell inside the grid.
bool OpenAround(const IntGrid& grid, Cell c) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (grid(c.x + dx, c.y + dy) != kEmpty) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace

class ShippedLevelsTest : public BoardFixture {
protected:
    // Checks one level's board and returns its enemy kinds.
    std::map<std::string, int> CheckLevel(int level) {
        std::map<std::string, int> kinds;
        StartShipped(level);
        const BaseMap& map = Map();
        EXPECT_TRUE(map.loadError.empty()) << map.loadError;
        const IntGrid& grid = *map.Grid;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 48; ++y) {
                // Three cells on each side leave 58 by 42 open at most, which is the 2436 allowed
                // below.
                if (x < 3 || x > 60 || y < 3 || y > 44) {
                    EXPECT_EQ(grid(x, y), BaseMap::CM_FILLED) << "level " << level << " strip at " << x << "," << y;
                }
            }
        }
        EXPECT_GE(map.StartEmpty, 1600) << "level " << level;
        EXPECT_LE(map.StartEmpty, 2436) << "level " << level;
        // A fill from one empty cell reaches StartEmpty cells only if the empty area is in one
        // piece.
        EXPECT_EQ(RegionSize(grid, FirstEmpty(grid)), map.StartEmpty) << "level " << level << " is split";
        for (const Ref<Balls>& enemy : map.Enemys) {
            const Vec3 p = enemy->GetTransform().position;
            const Cell c{static_cast<int>(p.x), static_cast<int>(p.z)};
            EXPECT_EQ(p, BaseMap::GetPositionCorr(c.x, c.y));
            EXPECT_TRUE(OpenAround(grid, c)) << "level " << level << " enemy at " << c.x << "," << c.y;
            // Measured between cell indices: an enemy at 38,9 is about 8.5 from 32,3 and passes,
            // one at 37,9 is about 7.8 and fails.
            EXPECT_GT(std::hypot(c.x - 32.0, c.y - 3.0), 8.0) << "level " << level << " enemy near the entry";
            ++kinds[enemy->KindName()];
        }
        return kinds;
    }
};

TEST_F(ShippedLevelsTest, EveryLevelLoadsAndKeepsTheBoardRules) {
    std::set<std::vector<int>> layouts;
    for (int level = 1; level <= LevelManager::MaxLevels; ++level) {
        const auto kinds = CheckLevel(level);
        int total = 0;
        for (const auto& [kind, count] : kinds) {
            total += count;
        }
        if (level <= 10) {
            EXPECT_EQ(kinds.size(), 1u) << "level " << level;
            EXPECT_TRUE(kinds.contains("Balls")) << "level " << level;
            EXPECT_GE(total, 2) << "level " << level;
            EXPECT_LE(total, 3) << "level " << level;
        }
        // Reads as "late enough, or absent": a kind is forbidden before its level but not required
        // from then on.
        EXPECT_TRUE(level >= 11 || !kinds.contains("BallsHeavy")) << "level " << level;
        EXPECT_TRUE(level >= 21 || !kinds.contains("Harvester")) << "level " << level;
        EXPECT_TRUE(level >= 31 || !kinds.contains("SuperBall")) << "level " << level;
        if (level >= 80) {
            EXPECT_GE(total, 7) << "level " << level;
            EXPECT_LE(total, 9) << "level " << level;
            EXPECT_GE(kinds.size(), 2u) << "level " << level;
        }
        EXPECT_TRUE(layouts.insert(Map().Grid->Cells()).second) << "level " << level << " repeats a layout";
        if (HasFailure()) {
            return;  // one broken level is enough to read
        }
    }
}
