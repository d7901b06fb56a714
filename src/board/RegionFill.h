#pragma once

#include "board/Cell.h"
#include "board/IntGrid.h"

#include <vector>

// The empty regions of a board whose enemy cells are stamped in, each labelled once on first use, with
// whether it touches an enemy cell. The capture fills whole regions from this instead of flooding a fresh
// copy of the grid for every direction of every trail cell; the cells filled are the same.
class RegionFill {
public:
    struct Region {
        std::vector<Cell> cells;
        bool touchesEnemy = false;
    };

    // `stamped` is the board with enemy cells marked; it must outlive this object.
    RegionFill(const IntGrid& stamped, int maxX, int maxY);

    // The region of the empty cell c, labelled by a flood over its 4-neighbours within the board.
    const Region& RegionAt(Cell c);

private:
    int Index(Cell c) const { return c.x * maxY + c.y; }
    void Label(Cell seed, int label);

    const IntGrid& grid;
    int maxX;
    int maxY;
    std::vector<int> labels;  // -1 until labelled
    std::vector<Region> regions;
    std::vector<Cell> stack;
};
