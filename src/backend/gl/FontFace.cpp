/*
 * Reads a TrueType file into memory and answers metrics and glyph bitmaps through stb_truetype.
 * The macro compiles the library's code into this file, so no other source file linked with it may
 * define it as well. Load must succeed before the glyph and metric methods are called, since they
 * use its font info unchecked. Scale turns font units into pixels for all the metrics, so they
 * agree at one em size.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "backend/gl/FontFace.h"

#include <stb_truetype.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    bytes.assign(text.begin(), text.end());
    return true;
}
}  // namespace

std::string FontFace::DefaultPath() {
    const char* overridden = std::getenv("VELNA_FONT");
    // An empty variable counts as unset.
    return overridden && *overridden ? overridden : kDejaVuSans;
}

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

bool FontFace::Load(const std::string& path, std::string& error) {
    // Dropped first, so a failed load leaves no font usable, not even the previous one.
    info.reset();
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes, error)) {
        return false;
    }
    // The smallest possible font table directory; below it stb would read past the end.
    constexpr size_t kMinimumSize = 12;
    // Index 0 takes the first font of a collection; -1 sends a file that is too short to the same
    // error as an unknown format.
    const int offset = bytes.size() < kMinimumSize ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    auto loaded = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || !stbtt_InitFont(loaded.get(), bytes.data(), offset)) {
        error = "font '" + path + "' is not a TrueType font";
        return false;
    }
    data = std::move(bytes);  // a moved vector keeps its buffer, which stb points into
    info = std::move(loaded);
    return true;
}

int FontFace::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint));
}

float FontFace::Scale(float emPixels) const { return stbtt_ScaleForMappingEmToPixels(info.get(), emPixels); }

float FontFace::Ascent(float emPixels) const {
    int ascent = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, nullptr, nullptr);
    return static_cast<float>(ascent) * Scale(emPixels);
}

float FontFace::Descent(float emPixels) const {
    int descent = 0;
    stbtt_GetFontVMetrics(info.get(), nullptr, &descent, nullptr);
    // Usually negative, as stb measures the descent upward from the baseline.
    return static_cast<float>(descent) * Scale(emPixels);
}

float FontFace::LineGap(float emPixels) const {
    int gap = 0;
    stbtt_GetFontVMetrics(info.get(), nullptr, nullptr, &gap);
    return static_cast<float>(gap) * Scale(emPixels);
}

float FontFace::Advance(int glyph, float emPixels) const {
    int advance = 0;
    stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, nullptr);
    return static_cast<float>(advance) * Scale(emPixels);
}

float FontFace::Kerning(int left, int right, float emPixels) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info.get(), left, right)) * Scale(emPixels);
}

GlyphRaster FontFace::Rasterise(int glyph, float emPixels) const {
    const float scale = Scale(emPixels);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the baseline: y0 -10 and y1 2 give a height of 12 and a top of 10.
    stbtt_GetGlyphBitmapBox(info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    GlyphRaster raster;
    raster.width = x1 - x0;
    raster.height = y1 - y0;
    raster.left = x0;
    raster.top = -y0;  // stb's boxes grow downward
    // A glyph without ink, such as a space, gives an empty raster; its width on the line still
    // comes from Advance.
    if (raster.width <= 0 || raster.height <= 0) {
        return GlyphRaster{};
    }
    raster.pixels.assign(static_cast<size_t>(raster.width * raster.height), 0);
    // The stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(info.get(), raster.pixels.data(), raster.width, raster.height, raster.width, scale,
                          scale, glyph);
    return raster;
}
