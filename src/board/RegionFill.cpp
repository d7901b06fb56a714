/*
 * Finds the connected empty area around a cell when it is first asked for and keeps it. `labels`
 * maps each cell to an index in `regions`, so asking again from another cell of the same area
 * costs one lookup. A change to the grid after that is not noticed.
 */
#include "board/RegionFill.h"

#include "board/BaseMap.h"

RegionFill::RegionFill(const IntGrid& stamped, int width, int height)
    : grid(stamped), maxX(width), maxY(height), labels(static_cast<size_t>(width * height), -1) {}

// The reference holds only until a call that labels a new region, since growing `regions` may move
// its elements.
const RegionFill::Region& RegionFill::RegionAt(Cell c) {
    int& label = labels[static_cast<size_t>(Index(c))];
    if (label < 0) {
        label = static_cast<int>(regions.size());
        regions.emplace_back();
        Label(c, label);
    }
    return regions[static_cast<size_t>(label)];
}

void RegionFill::Label(Cell seed, int label) {
    Region& region = regions[static_cast<size_t>(label)];
    stack.assign(1, seed);
    while (!stack.empty()) {
        const Cell c = stack.back();
        stack.pop_back();
        region.cells.push_back(c);
        const Cell around[4]{{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
        for (const Cell n : around) {
            if (n.x < 0 || n.y < 0 || n.x >= maxX || n.y >= maxY) {
                continue;
            }
            const int code = grid(n.x, n.y);
            if (code == BaseMap::CM_ENEMY) {
                region.touchesEnemy = true;
            } else if (code == BaseMap::CM_EMPTY) {
                // A cell is marked when pushed, not when popped, so two neighbours cannot both
                // push it and `cells` has no duplicates. The seed was marked by RegionAt.
                int& mark = labels[static_cast<size_t>(Index(n))];
                if (mark < 0) {
                    mark = label;
                    stack.push_back(n);
                }
            }
        }
    }
}
