/*
 * Scans the board's grid for cells that are not filled and shrinks the floor quad to the smallest
 * rectangle that holds them, or gives nothing when the scan finds none.
 */
#include "backend/gl/GapFloor.h"

#include <algorithm>

#include "board/BaseMap.h"

std::optional<Transform> GapFloor::Over(const BaseMap& board, const Transform& plane) {
    const IntGrid* grid = board.Grid.get();
    const int width = grid ? std::min(board.MaxX, grid->Width()) : 0;
    const int height = grid ? std::min(board.MaxY, grid->Height()) : 0;
    int x0 = width;
    int y0 = height;
    int x1 = -1;
    int y1 = -1;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if ((*grid)(x, y) != BaseMap::CM_FILLED) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return std::nullopt;
    }
    Transform open = plane;
    // Cell x spans x to x + 1, so open cells 2 to 5 give a centre of (2 + 5 + 1) / 2 = 4 and a
    // width of 5 + 1 - 2 = 4.
    open.position.x = static_cast<float>(x0 + x1 + 1) * 0.5f;
    open.position.z = static_cast<float>(y0 + y1 + 1) * 0.5f;
    open.scale.x = static_cast<float>(x1 + 1 - x0);
    open.scale.y = static_cast<float>(y1 + 1 - y0);
    return open;
}
