#pragma once

#include "LevelCanvas.h"
#include "SplitMix64.h"

#include <vector>

// Puts enemies on a finished layout, spread out: each one goes to the best of a few random
// legal cells, the one farthest from the enemies already placed and from the cutter's entry.
class EnemyPlacer {
public:
    EnemyPlacer(LevelCanvas& target, SplitMix64& random) : canvas(target), rng(random) {}

    // Places the kinds in the given order; false when one of them found no legal cell.
    bool Place(const std::vector<CellCode>& kinds);

private:
    std::vector<CellPoint> LegalCells(CellCode kind) const;
    int SquaredDistanceToNearest(CellPoint cell) const;

    LevelCanvas& canvas;
    SplitMix64& rng;
    std::vector<CellPoint> placed;
};
