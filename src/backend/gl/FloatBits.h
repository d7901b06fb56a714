#pragma once

#include <cstdint>
#include <cstring>

// A float's bits, for comparing pictures exactly (the page's library has no std::bit_cast).
inline uint32_t FloatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
