#pragma once

#include "kinds/CellCodes.h"
#include "GridTypes.h"
#include "LevelCanvas.h"

// What every shipped level has to satisfy. The designer builds to these numbers and the
// validator checks them, so both read them from here.
class LevelRules {
public:
    struct CountRange {
        int min = 0;
        int max = 0;
    };

    static constexpr int LevelCount = 90;
    static constexpr int MinOpenCells = 1600;
    static constexpr int MaxOpenCells = 2436;
    // The cutter is born at (32, 0) and walks up this column into the field.
    static constexpr CellPoint EntryCell{32, LevelCanvas::StripWidth};
    static constexpr int EntryLaneTop = 10;
    static constexpr int EntryClearance = 8;
    static constexpr int MinEnemySpacing = 2;
    // Levels before this one are open boards: the strip plus small corner notches.
    static constexpr int FirstObstacleLevel = 11;
    static constexpr int MaxOpenBoardNotchCells = 100;
    static constexpr int MinObstacleCells = 40;
    static constexpr int MinLayoutDifference = 40;
    // From here on every level mixes at least this many enemy kinds.
    static constexpr int FirstMixedLevel = 80;
    static constexpr int MinMixedKinds = 3;

    static int FirstLevelFor(CellCode kind);
    static CountRange EnemyCountRange(int level);
    // Filled/open cells by which two levels must differ at least.
    static int RequiredDifference(int levelA, int levelB);

    static bool InStrip(int x, int y);
    // Cells around an enemy's start that must be open: 1 for the 3x3 block, 2 for 5x5.
    static int ClearanceFor(CellCode kind);
    static bool HasOpenBlock(const LevelCanvas& canvas, CellPoint centre, int radius);
    static bool NearEntry(CellPoint cell);
    static bool TooClose(CellPoint a, CellPoint b);
    // Whether an enemy of this kind may start on the cell, ignoring the other enemies.
    static bool FitsEnemy(const LevelCanvas& canvas, CellPoint cell, CellCode kind);
};
