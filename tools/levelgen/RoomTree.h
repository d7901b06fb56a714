#pragma once

#include "SplitMix64.h"

#include <cstddef>
#include <vector>

// A grid of rooms joined along a random spanning tree: every room can be reached from every
// other one in exactly one way. The maze theme puts doors where rooms are joined.
class RoomTree {
public:
    RoomTree(int columnCount, int rowCount, SplitMix64& rng);

    // Whether room (column - 1, row) is joined to room (column, row); column >= 1.
    bool JoinedAcrossColumn(int column, int row) const { return acrossColumn[Index(column, row)]; }
    // Whether room (column, row - 1) is joined to room (column, row); row >= 1.
    bool JoinedAcrossRow(int column, int row) const { return acrossRow[Index(column, row)]; }

private:
    std::size_t RoomCount() const { return static_cast<std::size_t>(columns * rows); }
    std::size_t Index(int column, int row) const { return static_cast<std::size_t>(column * rows + row); }
    void Join(int fromColumn, int fromRow, int toColumn, int toRow);

    int columns;
    int rows;
    std::vector<bool> acrossColumn;
    std::vector<bool> acrossRow;
};
