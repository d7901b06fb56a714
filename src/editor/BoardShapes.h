#pragma once

#include <functional>
#include <vector>

#include "board/Cell.h"

// The cells each drawing tool covers on a board of the given size, clipped to it.
class BoardShapes {
public:
    constexpr BoardShapes(int boardWidth, int boardHeight) : width(boardWidth), height(boardHeight) {}

    // The cells of a straight line from `a` to `b`, both ends included, each touching the one before.
    std::vector<Cell> Line(Cell a, Cell b) const;
    // Every cell of the rectangle with corners `a` and `b`.
    std::vector<Cell> Rect(Cell a, Cell b) const;
    // A square of `size` cells a side (odd) centred on each cell of `path`, the path's gaps joined.
    std::vector<Cell> Stroke(const std::vector<Cell>& path, int size) const;
    // The cells joined to `start` side by side through cells `same` holds for.
    std::vector<Cell> Region(Cell start, const std::function<bool(Cell)>& same) const;
    // `cells` with their mirror images across the board's middle column and/or middle row.
    std::vector<Cell> Mirrored(const std::vector<Cell>& cells, bool leftRight, bool topBottom) const;

private:
    bool Inside(Cell c) const { return c.x >= 0 && c.x < width && c.y >= 0 && c.y < height; }
    std::vector<Cell> Clipped(const std::vector<Cell>& cells) const;

    int width;
    int height;
};
