/*
 * Turns lines, rectangles, brush strokes, fills and mirror images into lists of cells, without
 * changing a board itself. Stroke is built from Line and Rect, which both drop cells off the board
 * through Clipped, while Region checks the bounds as it spreads. Lists from Stroke and Mirrored
 * can name a cell more than once, so whoever uses them has to allow for repeats.
 */
#include "editor/BoardShapes.h"

#include <algorithm>
#include <cstdlib>

std::vector<Cell> BoardShapes::Line(Cell a, Cell b) const {
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    std::vector<Cell> cells{a};
    Cell c = a;
    // One axis at a time, whichever the true line crosses into next, so each cell shares a side with
    // the one before and a flood fill cannot leak through a drawn wall.
    for (int ix = 0, iy = 0; ix < dx || iy < dy;) {
        // Compares in whole numbers where the line next crosses a column and a row. From (0,0) to
        // (2,1) it goes (1,0), (1,1), (2,1). A tie steps in y, so a diagonal drawn backwards can
        // pass through different cells.
        if ((1 + 2 * ix) * dy < (1 + 2 * iy) * dx) {
            c.x += sx;
            ++ix;
        } else {
            c.y += sy;
            ++iy;
        }
        cells.push_back(c);
    }
    return Clipped(cells);
}

// Takes any two opposite corners and includes both: (3,1) and (1,2) give six cells.
std::vector<Cell> BoardShapes::Rect(Cell a, Cell b) const {
    std::vector<Cell> cells;
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
        for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
            cells.push_back({x, y});
        }
    }
    return Clipped(cells);
}

std::vector<Cell> BoardShapes::Stroke(const std::vector<Cell>& path, int size) const {
    std::vector<Cell> centres;
    for (size_t i = 0; i < path.size(); ++i) {
        const std::vector<Cell> join = i == 0 ? std::vector<Cell>{path[0]} : Line(path[i - 1], path[i]);
        centres.insert(centres.end(), join.begin(), join.end());
    }
    // Halving rounds down, so size 1 paints one cell, and sizes 2 and 3 both paint a 3 by 3
    // square.
    const int reach = size / 2;
    std::vector<Cell> cells;
    for (const Cell c : centres) {
        const std::vector<Cell> square = Rect({c.x - reach, c.y - reach}, {c.x + reach, c.y + reach});
        cells.insert(cells.end(), square.begin(), square.end());
    }
    return cells;
}

// Returns nothing if `start` is off the board or fails `same`; otherwise each cell connected by
// its sides appears once.
std::vector<Cell> BoardShapes::Region(Cell start, const std::function<bool(Cell)>& same) const {
    std::vector<Cell> cells;
    if (!Inside(start)) {
        return cells;
    }
    std::vector<bool> seen(static_cast<size_t>(width * height), false);
    const auto visit = [&](Cell c, std::vector<Cell>& todo) {
        const size_t index = static_cast<size_t>(c.x * height + c.y);
        // Inside must come first, as `index` means nothing for a cell off the board. Marking on
        // push, not on pop, keeps a cell from being queued twice.
        if (Inside(c) && !seen[index] && same(c)) {
            seen[index] = true;
            todo.push_back(c);
        }
    };
    std::vector<Cell> todo;
    visit(start, todo);
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        cells.push_back(c);
        for (const Cell next :
             {Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}, Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}}) {
            visit(next, todo);
        }
    }
    return cells;
}

// On a board 10 wide, x = 2 maps to 7; on one 9 wide, x = 4 maps to itself and is listed again.
// With both flags set each cell yields four entries, the last one turned both ways.
std::vector<Cell> BoardShapes::Mirrored(const std::vector<Cell>& cells, bool leftRight,
                                        bool topBottom) const {
    std::vector<Cell> all = cells;
    for (const Cell c : cells) {
        const Cell across{width - 1 - c.x, c.y};
        const Cell over{c.x, height - 1 - c.y};
        if (leftRight) {
            all.push_back(across);
        }
        if (topBottom) {
            all.push_back(over);
        }
        if (leftRight && topBottom) {
            all.push_back({across.x, over.y});
        }
    }
    return all;
}

// Keeps the order and any repeats of the cells that remain.
std::vector<Cell> BoardShapes::Clipped(const std::vector<Cell>& cells) const {
    std::vector<Cell> inside;
    std::copy_if(cells.begin(), cells.end(), std::back_inserter(inside),
                 [this](Cell c) { return Inside(c); });
    return inside;
}
