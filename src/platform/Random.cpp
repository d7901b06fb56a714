/*
 * Maps raw 32-bit draws to ranges; sounds draw from an engine of their own, and an empty integer
 * range uses up no draw.
 */
#include "platform/Random.h"

#include <limits>

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    constexpr uint64_t kOutcomes = uint64_t{1} << 32;
    // For span 3, 2^32 % 3 is 1, so limit is 4294967295 and that one draw is rejected; the rest
    // split evenly into three.
    const uint64_t limit = kOutcomes - kOutcomes % span;  // reject the uneven tail
    std::mt19937& draws = *engine;
    uint64_t draw = draws();
    while (draw >= limit) {
        draw = draws();
    }
    return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

float Random::Range(float a, float b) {
    return FloatFromDraw(static_cast<uint32_t>((*engine)()), a, b);
}

float Random::SoundRange(float a, float b) {
    return FloatFromDraw(static_cast<uint32_t>((*soundEngine)()), a, b);
}

float Random::FloatFromDraw(uint32_t draw, float a, float b) {
    const double unit = static_cast<double>(draw) / std::numeric_limits<uint32_t>::max();
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}
