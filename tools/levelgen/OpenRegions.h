#pragma once

#include "LevelCanvas.h"

#include <vector>

// The 4-connected regions of open (not filled) cells of a canvas.
class OpenRegions {
public:
    static constexpr int NoRegion = -1;

    explicit OpenRegions(const LevelCanvas& canvas);

    // Cell counts, one per region, in the order their first cell appears column by column.
    const std::vector<int>& Sizes() const { return sizes; }
    // The region index of a cell, NoRegion for filled cells.
    int RegionAt(int x, int y) const { return labels[LevelCanvas::Index(x, y)]; }

private:
    int FloodFrom(const LevelCanvas& canvas, CellPoint start, int label);

    std::vector<int> labels;
    std::vector<int> sizes;
};
