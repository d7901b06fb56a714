#pragma once

#include <cstdint>
#include <vector>

// A small tiling texture of the ground patterns, one per channel: grass, sand ripples, snow sparkle, soil.
// Sampling it once per pixel costs far less on software GL than computing noise in the shader.
class PatternTexture {
public:
    static constexpr int kSize = 128;

    PatternTexture() = default;
    ~PatternTexture();
    PatternTexture(const PatternTexture&) = delete;
    PatternTexture& operator=(const PatternTexture&) = delete;

    // RGBA bytes, row by row; repeats seamlessly at its edges.
    static std::vector<uint8_t> Pixels();
    void Create();
    void Bind(int unit) const;

private:
    unsigned texture = 0;
};
