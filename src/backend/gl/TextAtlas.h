#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class FontFace;

// Where one glyph sits in the atlas and how it is placed. The box includes the halo padding;
// it is relative to the pen on the baseline, in pixels with y growing upward.
struct AtlasGlyph {
    int glyph = 0;  // the font's glyph index, for kerning
    float advance = 0;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float u0 = 0;  // texture coordinates, v0 the top row
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
};

// Every glyph the game's languages need, rasterised at one pixel size into a two-channel bitmap:
// the first channel is the glyph's coverage, the second a soft halo dropped a little below it, so
// text stays readable over the busy 3D board without a second pass.
class TextAtlas {
public:
    static constexpr int kChannels = 2;

    // Closed code point ranges: ASCII, Latin-1 Supplement, Latin Extended-A, Cyrillic, punctuation.
    static const std::vector<std::pair<char32_t, char32_t>>& CharacterRanges();

    TextAtlas(const FontFace& face, int pixelSize);

    int PixelSize() const { return pixelSize; }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<unsigned char>& Pixels() const { return pixels; }  // kChannels bytes a pixel

    bool Has(char32_t codepoint) const { return glyphs.contains(codepoint); }
    // A code point the font lacks draws as the replacement glyph.
    const AtlasGlyph& Find(char32_t codepoint) const;
    float Kerning(const AtlasGlyph& left, const AtlasGlyph& right) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float LineHeight() const { return lineHeight; }

private:
    struct Cell;

    std::vector<Cell> RasteriseAll(int haloRadius, int haloDrop) const;
    void Pack(std::vector<Cell>& cells);

    const FontFace* face;
    int pixelSize;
    float ascent;
    float descent;
    float lineHeight;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    char32_t fallback = U' ';  // the space is always there
};
