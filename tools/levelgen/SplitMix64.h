#pragma once

#include <cstddef>
#include <cstdint>

// A tiny PRNG of our own: std:: distributions differ between standard libraries, and the
// committed levels must regenerate byte for byte everywhere.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next();
    // Uniform in [0, bound); bound must be positive.
    int Below(int bound);
    // A uniform index into a container of `size` elements; size must be positive.
    std::size_t IndexBelow(std::size_t size) { return static_cast<std::size_t>(Below(static_cast<int>(size))); }
    // Uniform in [low, high], both ends included.
    int Between(int low, int high);

private:
    std::uint64_t state;
};
