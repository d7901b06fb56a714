/*
 * Rasterises glyphs on demand and packs them, each with its blurred outline, into one bitmap of
 * fixed width and growing height. Glyph looks in the map first; a new code point goes through Add,
 * which pads the raster, builds the halo and has Place find room and write both channels. A code
 * point outside the ranges or the font takes the fallback chosen in the constructor. Place raises
 * revision with each glyph written.
 */
#include "backend/gl/TextAtlas.h"

#include "backend/gl/FontFace.h"
#include "backend/gl/TextUtf8.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSpacing = 1;  // empty pixels between cells so filtering never reads a neighbour
constexpr int kMaxHaloRadius = 6;  // wider only costs baking time on very large text

// A single-channel image with rows from the top.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    // Outside the image reads as empty, so Filter can run over the edges; Ref has no such check
    // and needs coordinates inside.
    float At(int x, int y) const {
        const bool inside = x >= 0 && y >= 0 && x < width && y < height;
        return inside ? values[static_cast<size_t>(y * width + x)] : 0.0f;
    }
    float& Ref(int x, int y) { return values[static_cast<size_t>(y * width + x)]; }
};

// One pass along x or y: each pixel becomes the max or the mean of the 2 * radius + 1 around it.
Plane Filter(const Plane& in, int radius, bool alongX, bool takeMax) {
    Plane out{in.width, in.height, std::vector<float>(in.values.size(), 0)};
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float acc = 0;
            for (int k = -radius; k <= radius; ++k) {
                const float v = alongX ? in.At(x + k, y) : in.At(x, y + k);
                acc = takeMax ? std::max(acc, v) : acc + v;
            }
            // The mean divides by the full window even at the edges: with radius 1 a lone pixel of
            // 1 becomes three of 1/3.
            out.Ref(x, y) = takeMax ? acc : acc / static_cast<float>(2 * radius + 1);
        }
    }
    return out;
}

// The glyph grown by `radius` and blurred over as much again: a soft outline.
Plane Halo(const Plane& coverage, int radius) {
    // A pass along x and one along y cover a square window with far fewer reads a pixel: 14
    // instead of 49 for radius 3.
    const Plane grown = Filter(Filter(coverage, radius, true, true), radius, false, true);
    return Filter(Filter(grown, radius, true, false), radius, false, false);
}

unsigned char ToByte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

bool InRanges(char32_t cp) {
    const auto& ranges = TextAtlas::CharacterRanges();
    return std::any_of(ranges.begin(), ranges.end(),
                       [cp](const auto& r) { return cp >= r.first && cp <= r.second; });
}
}  // namespace

const std::vector<std::pair<char32_t, char32_t>>& TextAtlas::CharacterRanges() {
    static const std::vector<std::pair<char32_t, char32_t>> kRanges{
        {0x20, 0x7E},     {0xA0, 0x17F},    {0x400, 0x4FF},
        {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC},
        {0x2116, 0x2116}, {0x2122, 0x2122}, {TextUtf8::kReplacement, TextUtf8::kReplacement}};
    return kRanges;
}

TextAtlas::TextAtlas(const FontFace& font, int size)
    : face(&font),
      pixelSize(size),
      haloRadius(std::clamp(static_cast<int>(std::lround(size / 16.0)), 1, kMaxHaloRadius)),
      haloDrop(std::clamp(static_cast<int>(std::lround(size / 24.0)), 1, kMaxHaloRadius)),
      ascent(font.Ascent(static_cast<float>(size))),
      descent(font.Descent(static_cast<float>(size))),
      lineHeight(ascent - descent + font.LineGap(static_cast<float>(size))),
      width(size <= 32 ? 1024 : size <= 64 ? 2048 : 4096),
      shelfX(kSpacing),
      shelfY(kSpacing) {
    // The first of the two that the font can draw wins; with neither, fallback stays the space.
    for (const char32_t candidate : {TextUtf8::kReplacement, U'?'}) {
        if (Has(candidate)) {
            fallback = candidate;
            break;
        }
    }
}

bool TextAtlas::Has(char32_t codepoint) const {
    return glyphs.contains(codepoint) || (InRanges(codepoint) && face->GlyphIndex(codepoint) != 0);
}

const AtlasGlyph& TextAtlas::Glyph(char32_t codepoint) {
    const auto found = glyphs.find(codepoint);
    if (found != glyphs.end()) {
        return found->second;
    }
    // The space is let through even if the font lacks it, so the recursion below ends after one
    // step: fallback is either the space or a code point Has accepts.
    if (codepoint == U' ' || Has(codepoint)) {
        return Add(codepoint);
    }
    return codepoint == fallback ? Add(fallback) : Glyph(fallback);
}

const AtlasGlyph& TextAtlas::Add(char32_t codepoint) {
    const float em = static_cast<float>(pixelSize);
    const int index = face->GlyphIndex(codepoint);
    AtlasGlyph glyph;
    glyph.glyph = index;
    glyph.advance = face->Advance(index, em);
    const GlyphRaster raster = face->Rasterise(index, em);
    // A glyph without ink keeps an empty box and takes no room, but still gets its advance and its
    // map entry.
    if (raster.width > 0) {
        // Growing and blurring each reach haloRadius pixels out. At size 48 the radius is 3 and
        // the drop 2, so pad is 7 and a 20 by 30 raster gets a 34 by 46 cell.
        const int pad = 2 * haloRadius + 1;
        glyph.width = raster.width + 2 * pad;
        glyph.height = raster.height + 2 * pad + haloDrop;
        glyph.left = static_cast<float>(raster.left - pad);
        glyph.top = static_cast<float>(raster.top + pad);
        Plane coverage{glyph.width, glyph.height,
                       std::vector<float>(static_cast<size_t>(glyph.width * glyph.height))};
        Plane dropped = coverage;
        for (int y = 0; y < raster.height; ++y) {
            for (int x = 0; x < raster.width; ++x) {
                const float v = raster.pixels[static_cast<size_t>(y * raster.width + x)] / 255.0f;
                coverage.Ref(x + pad, y + pad) = v;
                dropped.Ref(x + pad, y + pad + haloDrop) = v;
            }
        }
        Place(glyph, coverage.values, Halo(dropped, haloRadius).values);
    }
    // References into an unordered_map survive rehashing, which lets callers hold on to the result
    // while more glyphs are added.
    return glyphs.emplace(codepoint, glyph).first->second;
}

// Shelves filled left to right; the bitmap grows downward by whole rows, which keeps every
// glyph already placed where it was.
void TextAtlas::Place(AtlasGlyph& glyph, const std::vector<float>& coverage, const std::vector<float>& halo) {
    if (shelfX + glyph.width + kSpacing > width) {
        shelfX = kSpacing;
        shelfY += shelfHeight + kSpacing;
        shelfHeight = 0;
    }
    glyph.x = shelfX;
    glyph.y = shelfY;
    shelfX += glyph.width + kSpacing;
    shelfHeight = std::max(shelfHeight, glyph.height);
    const int needed = shelfY + shelfHeight + kSpacing;
    if (needed > height) {
        // Growing by at least half keeps resizes rare: from height 100, a need of 120 gives 150
        // and a need of 200 gives 200.
        height = std::max(needed, height + height / 2);
        pixels.resize(static_cast<size_t>(width * height * kChannels), 0);
    }
    for (int cy = 0; cy < glyph.height; ++cy) {
        for (int cx = 0; cx < glyph.width; ++cx) {
            const size_t from = static_cast<size_t>(cy * glyph.width + cx);
            const size_t at = static_cast<size_t>(((glyph.y + cy) * width + glyph.x + cx) * kChannels);
            pixels[at] = ToByte(coverage[from]);
            pixels[at + 1] = ToByte(halo[from]);
        }
    }
    ++revision;
}

float TextAtlas::Kerning(const AtlasGlyph& left, const AtlasGlyph& right) const {
    return face->Kerning(left.glyph, right.glyph, static_cast<float>(pixelSize));
}
