/*
 * Checks two pieces of the GL backend without making a GL context: recognising software drivers by
 * their renderer name, and the horizontal wrap of a generated RGBA pattern.
 */
#include "backend/gl/PatternTexture.h"
#include "backend/gl/RenderTarget.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(RenderTarget, SoftwareDriversDrawWithoutMultisampling) {
    // The Intel row shows that the word Mesa alone does not mark a driver as software.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
    };
    for (const auto& [name, software] : cases) {
        EXPECT_EQ(RenderTarget::IsSoftware(name), software) << name;
    }
}

TEST(PatternTexture, TilesWithoutASeam) {
    const auto pixels = PatternTexture::Pixels();
    const int n = PatternTexture::kSize;
    ASSERT_EQ(pixels.size(), static_cast<size_t>(n * n * 4));
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(pixels[static_cast<size_t>((y * n + x) * 4 + c)]);
    };
    for (int c = 0; c < 4; ++c) {
        // `seam` gathers one step per row and `inside` n - 1 of them, hence the different
        // divisors. The extra 2 levels keep a flat channel, whose inner steps are 0, from
        // demanding an exact match.
        double seam = 0;
        double inside = 0;
        for (int y = 0; y < n; ++y) {
            seam += std::abs(at(n - 1, y, c) - at(0, y, c));
            for (int x = 0; x + 1 < n; ++x) {
                inside += std::abs(at(x + 1, y, c) - at(x, y, c));
            }
        }
        // The step across the wrap is no larger than an ordinary step between neighbours.
        EXPECT_LE(seam / n, 3 * inside / (n * (n - 1)) + 2) << "channel " << c;
    }
}
