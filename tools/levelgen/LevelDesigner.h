#pragma once

#include "LevelCanvas.h"
#include "SplitMix64.h"

#include <vector>

// Decides what level N looks like: which theme, how much ground its obstacles take, which
// enemies start where. Tries several seeded variations of each level and keeps the one that
// passes the rules and comes nearest the planned open area.
class LevelDesigner {
public:
    // levels[0] is level 1. Throws std::runtime_error when some level finds no acceptable layout.
    std::vector<LevelCanvas> DesignAll() const;

private:
    // A seeded variation of a level's layout, with the generator that will place its enemies.
    struct Candidate {
        LevelCanvas canvas;
        SplitMix64 rng;
        // How far its open area is from the planned one.
        int miss;
    };

    static LevelCanvas DesignLevel(int level, const std::vector<LevelCanvas>& earlier);
    // The obstacles, the entry lane kept clear, slits and small pockets filled; no enemies yet.
    static LevelCanvas Terrain(int level, SplitMix64& rng);
    static void PaintTerrain(int level, LevelCanvas& canvas, SplitMix64& rng);
    static void FillSmallPockets(LevelCanvas& canvas);
    static bool DiffersFromAll(int level, const LevelCanvas& canvas, const std::vector<LevelCanvas>& earlier);
    // Cells the obstacles of a level should cover beyond the strip.
    static int ObstacleBudget(int level);
    // In placing order: the kinds that need the most room first.
    static std::vector<CellCode> EnemiesFor(int level);
};
