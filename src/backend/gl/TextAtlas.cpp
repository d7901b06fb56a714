#include "backend/gl/TextAtlas.h"

#include "backend/gl/FontFace.h"
#include "backend/gl/TextUtf8.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSpacing = 1;  // empty pixels between cells so filtering never reads a neighbour

// A single-channel image with rows from the top.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float& At(int x, int y) { return values[static_cast<size_t>(y * width + x)]; }
    float At(int x, int y) const { return values[static_cast<size_t>(y * width + x)]; }
};

// One pass of a running max or mean over `radius` pixels along x (dx = 1) or y (dy = 1).
Plane Filter(const Plane& in, int radius, bool alongX, bool takeMax) {
    Plane out{in.width, in.height, std::vector<float>(in.values.size(), 0)};
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float acc = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = alongX ? x + k : x;
                const int sy = alongX ? y : y + k;
                const bool inside = sx >= 0 && sy >= 0 && sx < in.width && sy < in.height;
                const float v = inside ? in.At(sx, sy) : 0.0f;
                acc = takeMax ? std::max(acc, v) : acc + v;
            }
            out.At(x, y) = takeMax ? acc : acc / static_cast<float>(2 * radius + 1);
        }
    }
    return out;
}

// The glyph grown by `radius` and blurred over as much again: a soft outline.
Plane Halo(const Plane& coverage, int radius) {
    Plane grown = Filter(Filter(coverage, radius, true, true), radius, false, true);
    return Filter(Filter(grown, radius, true, false), radius, false, false);
}

unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

// A glyph rasterised with its halo, waiting for a place in the atlas.
struct TextAtlas::Cell {
    char32_t codepoint;
    AtlasGlyph glyph;
    Plane coverage;
    Plane halo;
    int x = 0;
    int y = 0;
};

const std::vector<std::pair<char32_t, char32_t>>& TextAtlas::CharacterRanges() {
    static const std::vector<std::pair<char32_t, char32_t>> kRanges{
        {0x20, 0x7E},     {0xA0, 0x17F},    {0x400, 0x4FF},   {0x2010, 0x2027}, {0x2030, 0x203A},
        {0x20AC, 0x20AC}, {0x2116, 0x2116}, {0x2122, 0x2122}, {TextUtf8::kReplacement, TextUtf8::kReplacement}};
    return kRanges;
}

TextAtlas::TextAtlas(const FontFace& font, int size)
    : face(&font),
      pixelSize(size),
      ascent(font.Ascent(static_cast<float>(size))),
      descent(font.Descent(static_cast<float>(size))),
      lineHeight(ascent - descent + font.LineGap(static_cast<float>(size))) {
    const int haloRadius = std::max(1, static_cast<int>(std::lround(size / 16.0)));
    const int haloDrop = std::max(1, static_cast<int>(std::lround(size / 24.0)));
    std::vector<Cell> cells = RasteriseAll(haloRadius, haloDrop);
    Pack(cells);
    for (const char32_t candidate : {TextUtf8::kReplacement, U'?'}) {
        if (Has(candidate)) {
            fallback = candidate;
            break;
        }
    }
}

std::vector<TextAtlas::Cell> TextAtlas::RasteriseAll(int haloRadius, int haloDrop) const {
    const float em = static_cast<float>(pixelSize);
    const int pad = 2 * haloRadius + 1;
    std::vector<Cell> cells;
    for (const auto& [first, last] : CharacterRanges()) {
        for (char32_t cp = first; cp <= last; ++cp) {
            const int index = face->GlyphIndex(cp);
            if (index == 0 && cp != U' ') {
                continue;
            }
            const GlyphRaster raster = face->Rasterise(index, em);
            Cell cell{cp, {}, {}, {}};
            cell.glyph.glyph = index;
            cell.glyph.advance = face->Advance(index, em);
            if (raster.width > 0) {
                const int w = raster.width + 2 * pad;
                const int h = raster.height + 2 * pad + haloDrop;
                cell.coverage = Plane{w, h, std::vector<float>(static_cast<size_t>(w * h), 0)};
                Plane shifted = cell.coverage;
                for (int y = 0; y < raster.height; ++y) {
                    for (int x = 0; x < raster.width; ++x) {
                        const float v = raster.pixels[static_cast<size_t>(y * raster.width + x)] / 255.0f;
                        cell.coverage.At(x + pad, y + pad) = v;
                        shifted.At(x + pad, y + pad + haloDrop) = v;
                    }
                }
                cell.halo = Halo(shifted, haloRadius);
                cell.glyph.left = static_cast<float>(raster.left - pad);
                cell.glyph.top = static_cast<float>(raster.top + pad);
                cell.glyph.width = static_cast<float>(w);
                cell.glyph.height = static_cast<float>(h);
            }
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

// Shelves, tallest cells first: simple and within a few percent of optimal for glyphs.
void TextAtlas::Pack(std::vector<Cell>& cells) {
    width = pixelSize <= 32 ? 1024 : pixelSize <= 64 ? 2048 : 4096;
    std::vector<Cell*> order;
    for (Cell& c : cells) {
        order.push_back(&c);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Cell* a, const Cell* b) { return a->coverage.height > b->coverage.height; });
    int x = kSpacing;
    int y = kSpacing;
    int shelf = 0;
    for (Cell* c : order) {
        if (x + c->coverage.width + kSpacing > width) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        c->x = x;
        c->y = y;
        x += c->coverage.width + kSpacing;
        shelf = std::max(shelf, c->coverage.height);
    }
    height = y + shelf + kSpacing;
    pixels.assign(static_cast<size_t>(width * height * kChannels), 0);
    for (Cell& c : cells) {
        for (int cy = 0; cy < c.coverage.height; ++cy) {
            for (int cx = 0; cx < c.coverage.width; ++cx) {
                const size_t at = static_cast<size_t>(((c.y + cy) * width + c.x + cx) * kChannels);
                pixels[at] = ToByte(c.coverage.At(cx, cy));
                pixels[at + 1] = ToByte(c.halo.At(cx, cy));
            }
        }
        c.glyph.u0 = static_cast<float>(c.x) / static_cast<float>(width);
        c.glyph.v0 = static_cast<float>(c.y) / static_cast<float>(height);
        c.glyph.u1 = static_cast<float>(c.x + c.coverage.width) / static_cast<float>(width);
        c.glyph.v1 = static_cast<float>(c.y + c.coverage.height) / static_cast<float>(height);
        glyphs.emplace(c.codepoint, c.glyph);
    }
}

const AtlasGlyph& TextAtlas::Find(char32_t codepoint) const {
    const auto found = glyphs.find(codepoint);
    return found != glyphs.end() ? found->second : glyphs.at(fallback);
}

float TextAtlas::Kerning(const AtlasGlyph& left, const AtlasGlyph& right) const {
    return face->Kerning(left.glyph, right.glyph, static_cast<float>(pixelSize));
}
