/*
 * Carves a random spanning tree over the grid using a stack of rooms. A join is made only into a
 * room not visited before, so no loop can form, and the walk ends once the starting room is
 * popped. Joins are stored as flags in two arrays that the header's queries read.
 */
#include "RoomTree.h"

#include "GridTypes.h"

#include <algorithm>
#include <array>

RoomTree::RoomTree(int columnCount, int rowCount, SplitMix64& rng)
    : columns(columnCount), rows(rowCount), acrossColumn(RoomCount(), false), acrossRow(RoomCount(), false) {
    // A depth-first walk that steps to a random unvisited neighbour, backing up when stuck.
    constexpr std::array<CellPoint, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    std::vector<bool> visited(RoomCount(), false);
    std::vector<CellPoint> path{{rng.Below(columns), rng.Below(rows)}};
    visited[Index(path.back().x, path.back().y)] = true;
    while (!path.empty()) {
        const CellPoint here = path.back();
        std::vector<CellPoint> unvisited;
        for (const CellPoint step : steps) {
            const CellPoint next{here.x + step.x, here.y + step.y};
            const bool inside = next.x >= 0 && next.x < columns && next.y >= 0 && next.y < rows;
            if (inside && !visited[Index(next.x, next.y)]) {
                unvisited.push_back(next);
            }
        }
        if (unvisited.empty()) {
            path.pop_back();
            continue;
        }
        const CellPoint next = unvisited[rng.IndexBelow(unvisited.size())];
        visited[Index(next.x, next.y)] = true;
        Join(here.x, here.y, next.x, next.y);
        path.push_back(next);
    }
}

void RoomTree::Join(int fromColumn, int fromRow, int toColumn, int toRow) {
    if (fromColumn != toColumn) {
        // The flag belongs to the higher column, so direction does not matter: joining (2, 1) to
        // (1, 1) sets the entry of (2, 1).
        acrossColumn[Index(std::max(fromColumn, toColumn), fromRow)] = true;
    } else {
        acrossRow[Index(fromColumn, std::max(fromRow, toRow))] = true;
    }
}
