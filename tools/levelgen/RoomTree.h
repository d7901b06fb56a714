#pragma once

#include "SplitMix64.h"

#include <vector>

// A grid of rooms joined along a random spanning tree: every room can be reached from every
// other one in exactly one way. The maze theme puts doors where rooms are joined.
class RoomTree {
public:
    RoomTree(int columns, int rows, SplitMix64& rng);

    // Whether room (column - 1, row) is joined to room (column, row); column >= 1.
    bool JoinedAcrossColumn(int column, int row) const { return acrossColumn[Index(column, row)]; }
    // Whether room (column, row - 1) is joined to room (column, row); row >= 1.
    bool JoinedAcrossRow(int column, int row) const { return acrossRow[Index(column, row)]; }

private:
    int Index(int column, int row) const { return column * rows + row; }
    void Join(int fromColumn, int fromRow, int toColumn, int toRow);

    int columns;
    int rows;
    std::vector<bool> acrossColumn;
    std::vector<bool> acrossRow;
};
