/*
 * Answers the questions that decide whether a level is acceptable: which enemies and how many, how
 * different layouts must be, and where an enemy may stand. The functions keep no state and work
 * only from their arguments and fixed tables. The placement check combines distance from the entry
 * with open ground around the cell; spacing between enemies is a separate test for the caller.
 */
#include "LevelRules.h"

#include <array>
#include <cstdlib>

namespace {

struct EnemyBand {
    int firstLevel;
    LevelRules::CountRange count;
};

// Enemy numbers grow with the level; each band holds until the next one starts.
constexpr std::array<EnemyBand, 9> EnemyBands{{
    {1, {2, 3}},
    {11, {3, 4}},
    {21, {3, 5}},
    {31, {4, 5}},
    {41, {4, 6}},
    {51, {5, 6}},
    {61, {5, 7}},
    {71, {6, 8}},
    {80, {7, 9}},
}};

} // namespace

int LevelRules::FirstLevelFor(CellCode kind) {
    switch (kind) {
    case CellCode::HeavyBall: return 11;
    case CellCode::Harvester: return 21;
    case CellCode::SuperBall: return 31;
    default: return 1;
    }
}

LevelRules::CountRange LevelRules::EnemyCountRange(int level) {
    CountRange range = EnemyBands.front().count;
    // The last band reached wins, so the table must stay in ascending order. Level 45 passes the
    // rows up to 41 and gets {4, 6}.
    for (const EnemyBand& band : EnemyBands) {
        if (level >= band.firstLevel) {
            range = band.count;
        }
    }
    return range;
}

int LevelRules::RequiredDifference(int levelA, int levelB) {
    const bool bothWithObstacles = levelA >= FirstObstacleLevel && levelB >= FirstObstacleLevel;
    // A requirement of 1 rules out only an identical layout.
    return bothWithObstacles ? MinLayoutDifference : 1;
}

bool LevelRules::InStrip(int x, int y) {
    constexpr int strip = LevelCanvas::StripWidth;
    return x < strip || x >= LevelCanvas::Width - strip || y < strip || y >= LevelCanvas::Height - strip;
}

// A radius around the enemy's cell: 2 demands a 5 x 5 open block, 1 a 3 x 3 block.
int LevelRules::ClearanceFor(CellCode kind) { return kind == CellCode::Harvester ? 2 : 1; }

bool LevelRules::HasOpenBlock(const LevelCanvas& canvas, CellPoint centre, int radius) {
    for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
        for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
            // Off-board cells are not open, so blocks crossing the edge fail; cells holding
            // enemies do count as open.
            if (!canvas.IsOpen(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool LevelRules::NearEntry(CellPoint cell) {
    const int dx = cell.x - EntryCell.x;
    const int dy = cell.y - EntryCell.y;
    return dx * dx + dy * dy <= EntryClearance * EntryClearance;
}

bool LevelRules::TooClose(CellPoint a, CellPoint b) {
    // Both axes must be near, so cells a full spacing apart on one axis are accepted even in the
    // same row or column.
    return std::abs(a.x - b.x) < MinEnemySpacing && std::abs(a.y - b.y) < MinEnemySpacing;
}

bool LevelRules::FitsEnemy(const LevelCanvas& canvas, CellPoint cell, CellCode kind) {
    return !NearEntry(cell) && HasOpenBlock(canvas, cell, ClearanceFor(kind));
}
