/*
 * Holds a level's cells in one flat array and edits them in place. Shapes only add filled cells,
 * either through clipped rectangle painting, through the bounds-checked setter or by scanning the
 * whole board, so none of them writes outside the array. Gap filling then closes slits by walking
 * every column and row as a line of cells. The remaining methods mirror, compare, count or print
 * the result without keeping any further state.
 */
#include "LevelCanvas.h"

#include <algorithm>

LevelCanvas::LevelCanvas() { cells.fill(CellCode::Empty); }

// The four bands overlap at the corners and leave 58 x 42 open cells in the middle.
LevelCanvas LevelCanvas::WithStrip() {
    LevelCanvas canvas;
    canvas.FillRect({0, 0, Width, StripWidth});
    canvas.FillRect({0, Height - StripWidth, Width, StripWidth});
    canvas.FillRect({0, 0, StripWidth, Height});
    canvas.FillRect({Width - StripWidth, 0, StripWidth, Height});
    return canvas;
}

void LevelCanvas::Set(int x, int y, CellCode code) {
    // Without this test an off-board y would land in a neighbouring column: (5, 48) has the same
    // index as (6, 0).
    if (InBounds(x, y)) {
        cells[Index(x, y)] = code;
    }
}

void LevelCanvas::PaintRect(const CellRect& area, CellCode code) {
    // Clamping both ends keeps the direct indexing below in range. An area with x = -2 and width 5
    // paints columns 0 to 2, and one wholly off the board gives an empty loop.
    const int left = std::max(area.x, 0);
    const int right = std::min(area.x + area.width, Width);
    const int bottom = std::max(area.y, 0);
    const int top = std::min(area.y + area.height, Height);
    for (int x = left; x < right; ++x) {
        for (int y = bottom; y < top; ++y) {
            cells[Index(x, y)] = code;
        }
    }
}

void LevelCanvas::FillEllipse(double centreX, double centreY, double radiusX, double radiusY) {
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height; ++y) {
            // The half moves from the cell's corner to its centre. With centreX 10 and radiusX 2,
            // cell 8 gives -0.75 and can be inside, while cell 7 gives -1.25 and cannot.
            const double dx = (x + 0.5 - centreX) / radiusX;
            const double dy = (y + 0.5 - centreY) / radiusY;
            if (dx * dx + dy * dy <= 1.0) {
                cells[Index(x, y)] = CellCode::Filled;
            }
        }
    }
}

void LevelCanvas::DrawRing(const CellRect& outer, int thickness, Side opening, int openingWidth) {
    const CellRect gap = RingOpening(outer, thickness, opening, openingWidth);
    for (int x = outer.x; x < outer.x + outer.width; ++x) {
        for (int y = outer.y; y < outer.y + outer.height; ++y) {
            const bool wall = x < outer.x + thickness || x >= outer.x + outer.width - thickness ||
                              y < outer.y + thickness || y >= outer.y + outer.height - thickness;
            // Cells in the gap and inside the ring are left as they were, not cleared, so earlier
            // drawing there survives.
            if (wall && !gap.Contains({x, y})) {
                Set(x, y, CellCode::Filled);
            }
        }
    }
}

CellRect LevelCanvas::RingOpening(const CellRect& outer, int thickness, Side side, int openingWidth) {
    // Integer division puts the odd cell on the far side: width 11 with an opening of 4 leaves 3
    // cells of wall before the gap and 4 after it.
    const int acrossX = outer.x + (outer.width - openingWidth) / 2;
    const int acrossY = outer.y + (outer.height - openingWidth) / 2;
    switch (side) {
    case Side::Left: return {outer.x, acrossY, thickness, openingWidth};
    case Side::Right: return {outer.x + outer.width - thickness, acrossY, thickness, openingWidth};
    case Side::Bottom: return {acrossX, outer.y, openingWidth, thickness};
    case Side::Top: return {acrossX, outer.y + outer.height - thickness, openingWidth, thickness};
    }
    return {};
}

void LevelCanvas::Overlay(const LevelCanvas& other) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (other.cells[i] == CellCode::Filled) {
            cells[i] = CellCode::Filled;
        }
    }
}

void LevelCanvas::FillNarrowGaps(int minWidth) {
    bool changed = true;
    // Filling a run in one direction can leave a new narrow run in the other, so passes repeat
    // until one changes nothing. This ends because each changing pass fills at least one more
    // cell.
    while (changed) {
        changed = false;
        for (int x = 0; x < Width; ++x) {
            // The call stands before the || so that it still runs once changed is true; the other
            // way round, the rest of the lines would be skipped.
            changed = FillNarrowRuns({x, 0}, {0, 1}, Height, minWidth) || changed;
        }
        for (int y = 0; y < Height; ++y) {
            changed = FillNarrowRuns({0, y}, {1, 0}, Width, minWidth) || changed;
        }
    }
}

// Walks length cells from start by step and remembers where the current open run began, with -1
// for none. With minWidth 3, filled cells at 10 and 13 enclose a run starting at 11; at i = 13 its
// length is 2, so cells 11 and 12 are filled.
bool LevelCanvas::FillNarrowRuns(CellPoint start, CellPoint step, int length, int minWidth) {
    bool changed = false;
    int runStart = -1;
    for (int i = 0; i < length; ++i) {
        const int x = start.x + step.x * i;
        const int y = start.y + step.y * i;
        if (At(x, y) != CellCode::Filled) {
            runStart = runStart < 0 ? i : runStart;
            continue;
        }
        // A run that reaches the board edge has no filled end there and stays.
        if (runStart > 0 && i - runStart < minWidth) {
            for (int j = runStart; j < i; ++j) {
                Set(start.x + step.x * j, start.y + step.y * j, CellCode::Filled);
            }
            changed = true;
        }
        runStart = -1;
    }
    return changed;
}

void LevelCanvas::MirrorLeftToRight() {
    for (int x = 0; x < Width / 2; ++x) {
        for (int y = 0; y < Height; ++y) {
            // Reads columns 0 to 31 and writes 63 down to 32, so no source cell is overwritten
            // before it is copied.
            cells[Index(Width - 1 - x, y)] = cells[Index(x, y)];
        }
    }
}

void LevelCanvas::MirrorBottomToTop() {
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height / 2; ++y) {
            cells[Index(x, Height - 1 - y)] = cells[Index(x, y)];
        }
    }
}

std::vector<CellPoint> LevelCanvas::EnemyCells() const {
    std::vector<CellPoint> enemies;
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height; ++y) {
            if (CellCodes::IsEnemy(At(x, y))) {
                enemies.push_back({x, y});
            }
        }
    }
    return enemies;
}

int LevelCanvas::Count(CellCode code) const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), code));
}

int LevelCanvas::LayoutDifference(const LevelCanvas& other) const {
    int differing = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Comparing filled against not filled, instead of the raw codes, makes an enemy equal to
        // empty ground.
        const bool filledHere = cells[i] == CellCode::Filled;
        const bool filledThere = other.cells[i] == CellCode::Filled;
        differing += filledHere != filledThere ? 1 : 0;
    }
    return differing;
}

std::string LevelCanvas::Picture() const {
    std::string picture;
    picture.reserve((Width + 1) * Height);
    for (int y = Height - 1; y >= 0; --y) {
        for (int x = 0; x < Width; ++x) {
            const CellCode code = At(x, y);
            if (code == CellCode::Filled) {
                picture += '#';
            } else if (code == CellCode::Empty) {
                picture += '.';
            } else {
                picture += static_cast<char>('0' + static_cast<int>(code));
            }
        }
        picture += '\n';
    }
    return picture;
}
