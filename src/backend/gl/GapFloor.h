#pragma once

#include <optional>

#include "platform/Transform.h"

class BaseMap;

// The gap floor shows only through the cells not yet filled: drawn over their bounding rectangle, it is
// not rasterised under the raised ground as well.
class GapFloor {
public:
    // `plane`, the board-sized floor quad, cut down to that rectangle; none when every cell is filled.
    static std::optional<Transform> Over(const BaseMap& board, const Transform& plane);
};
