/*
 * Stores a board of integers in one flat vector, column after column, so cells that differ by one
 * in y are adjacent.
 */
#pragma once

#include <cstddef>
#include <vector>

// A two-dimensional array of cell codes indexed [x, y], created all zero (CM_EMPTY).
class IntGrid {
public:
    IntGrid(int columns, int rows)
        : width(columns), height(rows), cells(static_cast<std::size_t>(columns * rows), 0) {}

    int Width() const { return width; }
    int Height() const { return height; }
    // Unchecked, so test Contains first: with height 48, (1, -1) lands on index 47, the end of
    // column 0.
    int& operator()(int x, int y) { return cells[static_cast<std::size_t>(x * height + y)]; }
    int operator()(int x, int y) const { return cells[static_cast<std::size_t>(x * height + y)]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    const std::vector<int>& Cells() const { return cells; }
    bool operator==(const IntGrid&) const = default;

private:
    int width;
    int height;
    std::vector<int> cells;
};
