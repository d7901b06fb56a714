#pragma once

#include "platform/PlayState.h"

#include <cstdint>
#include <random>

// One seeded generator for the whole game. The mappings from raw draws to ranges are our own, so the
// same seed gives the same game with any standard library.
class Random {
public:
    static void Seed(uint32_t seed) {
        engine->seed(seed);
        soundEngine->seed(seed ^ kSoundStream);
    }
    // The generator as it stands.
    static std::mt19937 State() { return engine; }
    // Uniform integer in [a, b); b itself is never drawn. An empty range yields a.
    static int Range(int a, int b);
    // Uniform float in [a, b]; both ends can be drawn.
    static float Range(float a, float b);
    // The float mapping on its own: draw 0 gives a, the largest draw gives b.
    static float FloatFromDraw(uint32_t draw, float a, float b);
    // Uniform float in [a, b] from a stream of its own under the same seed, so what a sound draws leaves
    // the game's own draws as they were.
    static float SoundRange(float a, float b);

private:
    static constexpr uint32_t kSoundStream = 0x50554e44;

    struct PlayPart {
        std::mt19937 engine{1};
        std::mt19937 soundEngine{1 ^ kSoundStream};
    };
    static inline PlayField<&PlayPart::engine> engine;
    static inline PlayField<&PlayPart::soundEngine> soundEngine;
};
