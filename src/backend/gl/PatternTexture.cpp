#include "backend/gl/PatternTexture.h"

#include "backend/gl/GlHeaders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Value noise with `period` cells across the texture, so it wraps.
float Noise(float u, float v, int period, int seed) {
    const float x = u * static_cast<float>(period);
    const float y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float fx = smooth(x - static_cast<float>(x0));
    const float fy = smooth(y - static_cast<float>(y0));
    auto at = [&](int i, int j) {
        return Hash((i % period + period) % period, (j % period + period) % period, seed);
    };
    const float top = std::lerp(at(x0, y0), at(x0 + 1, y0), fx);
    const float bottom = std::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return std::lerp(top, bottom, fy);
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The next smaller mipmap level: each texel the mean of four.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& pixels, int size) {
    const int half = size / 2;
    std::vector<uint8_t> out(static_cast<size_t>(half * half * 4));
    auto at = [&](int x, int y, int c) { return pixels[static_cast<size_t>((y * size + x) * 4 + c)]; };
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < half; ++x) {
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                at(2 * x + 1, 2 * y + 1, c);
                out[static_cast<size_t>((y * half + x) * 4 + c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}
}  // namespace

PatternTexture::~PatternTexture() {
    if (texture) {
        glDeleteTextures(1, &texture);
    }
}

std::vector<uint8_t> PatternTexture::Pixels() {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize;
            const float v = static_cast<float>(y) / kSize;
            const float grass = 0.55f * Noise(u, v, 8, 1) + 0.45f * Hash(x / 2, y / 2, 2);
            const float ripple = 0.5f + 0.5f * std::sin(kTau * (3 * u + v) + 2.5f * Noise(u, v, 4, 3));
            const float sand = 0.7f * ripple + 0.3f * Noise(u, v, 32, 4);
            const float snow = 0.8f * Noise(u, v, 8, 5) + (Hash(x, y, 6) > 0.985f ? 0.2f : 0.0f);
            const float soil = 0.6f * Noise(u, v, 8, 7) + 0.4f * Noise(u, v, 32, 8);
            pixels.insert(pixels.end(), {Byte(grass), Byte(sand), Byte(snow), Byte(soil)});
        }
    }
    return pixels;
}

void PatternTexture::Create() {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Mipmaps made here: asking the driver costs software GL a shader compile at start-up.
    std::vector<uint8_t> pixels = Pixels();
    for (int level = 0, size = kSize; size >= 1; ++level, size /= 2) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (size > 1) {
            pixels = Halve(pixels, size);
        }
    }
    // Shrunk, a pattern reads its nearest texel: the board's pattern sample is a third of its frame on
    // software GL, and the four texels of a filtered one cost a tenth of it for no change that shows
    // at about a texel a pixel. Grown, on a close view, it stays smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void PatternTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}
