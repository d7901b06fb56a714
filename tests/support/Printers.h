#pragma once

#include "board/Cell.h"
#include "platform/Vec.h"

#include <ostream>

// Readable failure messages for the game's small value types.
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}

inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << "[" << c.x << ", " << c.y << "]";
}
