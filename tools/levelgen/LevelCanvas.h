#pragma once

#include "kinds/CellCodes.h"
#include "GridTypes.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The 64 x 48 board of one level, with the drawing operations the designer builds layouts from.
// Drawing clips to the board, so shapes may hang over an edge.
class LevelCanvas {
public:
    static constexpr int Width = 64;
    static constexpr int Height = 48;
    static constexpr int CellCount = Width * Height;
    static constexpr int StripWidth = 3;

    // Every cell empty; see WithStrip for a playable start.
    LevelCanvas();
    // The filled strip around an open field.
    static LevelCanvas WithStrip();

    static bool InBounds(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }
    // Level files store the board column by column.
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(x * Height + y); }

    CellCode At(int x, int y) const { return cells[Index(x, y)]; }
    CellCode At(CellPoint p) const { return At(p.x, p.y); }
    // Off-board cells count as filled, so neighbourhood checks need no bounds tests.
    bool IsOpen(int x, int y) const { return InBounds(x, y) && At(x, y) != CellCode::Filled; }
    void Set(int x, int y, CellCode code);

    void FillRect(const CellRect& area) { PaintRect(area, CellCode::Filled); }
    void ClearRect(const CellRect& area) { PaintRect(area, CellCode::Empty); }
    // Fills the cells whose centres lie inside the ellipse (continuous coordinates: cell x spans [x, x+1)).
    void FillEllipse(double centreX, double centreY, double radiusX, double radiusY);
    // A hollow rectangle whose wall has one gap, centred on the given side.
    void DrawRing(const CellRect& outer, int thickness, Side opening, int openingWidth);
    // Fills every cell that is filled in the other canvas.
    void Overlay(const LevelCanvas& other);
    // Fills open runs, across or up, narrower than minWidth and with filled cells at both ends,
    // until none is left: two shapes that nearly touch merge instead of leaving a slit. Meant
    // for layouts without enemies yet, as it would bury them.
    void FillNarrowGaps(int minWidth);
    // Copies the left half onto the right half (x -> 63 - x), enemies included.
    void MirrorLeftToRight();
    // Copies the bottom half onto the top half (y -> 47 - y), enemies included.
    void MirrorBottomToTop();

    int Count(CellCode code) const;
    // The cells holding an enemy, x-major.
    std::vector<CellPoint> EnemyCells() const;
    int OpenCellCount() const { return CellCount - Count(CellCode::Filled); }
    // How many cells are filled in one canvas and open in the other; enemies do not matter.
    int LayoutDifference(const LevelCanvas& other) const;
    // Rows from the top (y = 47) down: '#' filled, '.' empty, the code digit for an enemy.
    std::string Picture() const;

    bool operator==(const LevelCanvas&) const = default;

private:
    void PaintRect(const CellRect& area, CellCode code);
    static CellRect RingOpening(const CellRect& outer, int thickness, Side side, int openingWidth);
    // Fills the narrow runs along one line of cells; returns whether anything changed.
    bool FillNarrowRuns(CellPoint start, CellPoint step, int length, int minWidth);

    std::array<CellCode, CellCount> cells;
};
