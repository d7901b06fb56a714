/*
 * Checks the app icon in three forms: the raw RGBA pixels the painter returns, the PNG that the
 * `icon` command writes, and the sizes saved for a browser. At picks single pixels out of the
 * painted buffer, while PngSize reads a saved file's dimensions from its header without decoding
 * the image.
 */
#include "app/CommandLine.h"
#include "app/IconPainter.h"
#include "platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {
struct Rgba {
    int r, g, b, a;
};

// Rows follow one another without padding, four bytes a pixel, so the pixel at (x, y) starts at
// byte (y * size + x) * 4. The caller keeps x and y inside the image.
Rgba At(const std::vector<std::uint8_t>& pixels, int size, int x, int y) {
    const std::uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// The width and height a PNG's header gives, big-endian at bytes 16 and 20.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Zeroed first, so a file that cannot be read gives 0 by 0 and fails the comparison. 24 bytes
    // reach just to the end of the height.
    std::array<unsigned char, 24> header{};
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto word = [&header](size_t at) {
        // Each byte widens to int before its shift: 0, 0, 2, 0 gives 2 << 8 = 512.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}
}  // namespace

TEST(IconPainter, ARoundedSquareOfBoardWithTheCutterOnIt) {
    constexpr int kSize = IconPainter::kSize;
    const auto pixels = IconPainter::Paint(kSize);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize * 4));
    for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
        EXPECT_EQ(At(pixels, kSize, x, y).a, 0) << "corner " << x << "," << y;
    }
    // The top and left sides are opaque at their middles, so the board reaches the image's edge
    // there and is cut away at the corners.
    for (const auto& [x, y] : {std::pair{kSize / 2, 0}, {0, kSize / 2}, {kSize / 2, kSize / 2}}) {
        EXPECT_EQ(At(pixels, kSize, x, y).a, 255) << x << "," << y;
    }
    const Rgba edge = At(pixels, kSize, 4, kSize / 2);  // the board's captured edge strip
    EXPECT_GT(edge.g, edge.r + 40);
    const Rgba hull = At(pixels, kSize, kSize * 55 / 100, kSize * 66 / 100);
    // The darkest of the three channels has to pass 170, so a strongly tinted pixel fails as a
    // dark one does.
    EXPECT_GT(std::min({hull.r, hull.g, hull.b}), 170) << "the cutter's light hull";
    std::set<int> colours;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Rgba c = At(pixels, kSize, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 500u) << "shading and smooth edges, not flat fills";
}

TEST(IconPainter, TheIconCommandWritesAPngOrSaysWhyNot) {
    const TempDirectory dir;
    const auto path = dir.Path() / "icon.png";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(CommandLine::Run({"icon", path.string()}, VELNA_EXECUTABLE, out, err), 0) << err.str();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // Both runs share err, so the exact text expected below also holds the successful run to
    // printing nothing there.
    EXPECT_EQ(CommandLine::Run({"icon", "/nonexistent/dir/icon.png"}, VELNA_EXECUTABLE, out, err), 2);
    EXPECT_EQ(err.str(), "velna-torvik icon: cannot write /nonexistent/dir/icon.png\n");
}

TEST(IconPainter, SavesTheSizesABrowserAsksOfAnInstalledPage) {
    const TempDirectory dir;
    for (const int size : {192, 512}) {
        const auto path = dir.Path() / ("icon-" + std::to_string(size) + ".png");
        std::ostringstream err;
        ASSERT_EQ(IconPainter::Save(path.string(), err, size), 0) << err.str();
        EXPECT_EQ(PngSize(path), std::make_pair(size, size));
    }
}
