#pragma once

#include "LevelCanvas.h"

#include <vector>

// The 4-connected regions of open (not filled) cells of a canvas.
class OpenRegions {
public:
    explicit OpenRegions(const LevelCanvas& canvas);

    // Cell counts, one per region, in the order their first cell appears column by column.
    const std::vector<int>& Sizes() const { return sizes; }

private:
    static int FloodFrom(const LevelCanvas& canvas, CellPoint start, std::vector<bool>& seen);

    std::vector<int> sizes;
};
