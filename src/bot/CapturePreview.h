#pragma once

#include <array>
#include <vector>

#include "bot/BotView.h"

// Counts the open cells a trail would capture if it closed now: every open region it touches that holds
// no enemy centre, as the board's flood fill would find them.
class CapturePreview {
public:
    explicit CapturePreview(const BotView& board);

    // `trail` is the whole closed trail, `enemyCells` where the enemies' centres will be when it closes.
    int Gain(const std::vector<Cell>& trail, const std::vector<Cell>& enemyCells);

private:
    // The size of the open region around cell index `seed` (not crossing the trail), or 0 if an enemy is
    // in it; the search stops at the first sign of one.
    int Region(int seed);

    const BotView& view;
    std::array<int, 4> neighbours;  // cell index steps to the four sides
    std::vector<char> open;         // per cell index: open space inside the ring
    std::vector<int> stamp;         // per cell index: the generation it was last seen in
    int generation = 0;             // bumped once for the trail, once for the enemies, once per search
    int trailMark = 0;
    int enemyMark = 0;  // every later generation is a search within the same count
    std::vector<int> stack;
};
