#pragma once

// A cell of the board: x runs along world x (0..63), y along world z (0..47).
struct CellPoint {
    int x = 0;
    int y = 0;

    bool operator==(const CellPoint&) const = default;
};

// A block of cells; x and y name its lowest corner cell.
struct CellRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(CellPoint p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

enum class Side { Left, Right, Bottom, Top };
