#pragma once

#include <vector>

#include "bot/BotView.h"

// Counts the open cells a trail would capture if it closed now: every open region it touches that holds
// no enemy centre, as the board's flood fill would find them.
class CapturePreview {
public:
    explicit CapturePreview(const BotView& board) : view(board), stamp(board.cells.size(), 0) {}

    // `trail` is the whole closed trail, `enemyCells` where the enemies' centres will be when it closes.
    int Gain(const std::vector<Cell>& trail, const std::vector<Cell>& enemyCells);

private:
    // The size of the open region around `seed` (not crossing the trail), or 0 if an enemy is in it.
    int Region(const Cell& seed, int searched);

    const BotView& view;
    std::vector<int> stamp;  // per cell: the generation it was last seen in
    int generation = 0;      // bumped once for the trail, once for the enemies, once per search
    int trailMark = 0;
    int enemyMark = 0;
    std::vector<Cell> stack;
};
