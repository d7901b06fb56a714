/*
 * Steps a 64-bit counter that wraps on overflow and mixes its bits into the output, so the seed
 * alone fixes the sequence.
 */
#include "SplitMix64.h"

#include <stdexcept>

std::uint64_t SplitMix64::Next() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SplitMix64::Below(int bound) {
    if (bound <= 0) {
        throw std::invalid_argument("SplitMix64::Below needs a positive bound");
    }
    // The modulo bias is below 2^-32 for board-sized bounds.
    return static_cast<int>((Next() >> 32) % static_cast<std::uint64_t>(bound));
}

// Between(-2, 2) draws 0 to 4 from Below(5) and shifts it by -2; a high one below low throws.
int SplitMix64::Between(int low, int high) { return low + Below(high - low + 1); }
