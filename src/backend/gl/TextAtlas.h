#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class FontFace;

// Where one glyph sits in the atlas and how it is placed. The box includes the halo padding and is
// relative to the pen on the baseline, in pixels with y growing upward; (x, y) is the cell's top-left
// pixel in the atlas.
struct AtlasGlyph {
    int glyph = 0;  // the font's glyph index, for kerning
    float advance = 0;
    float left = 0;
    float top = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// The game's glyphs rasterised at one pixel size into a two-channel bitmap: the first channel is
// the glyph's coverage, the second a soft halo dropped a little below it, so text stays readable
// over the busy 3D board without a second pass. A glyph is rasterised the first time it is asked
// for, which keeps start-up and resizes quick.
class TextAtlas {
public:
    static constexpr int kChannels = 2;

    // Closed code point ranges: ASCII, Latin-1 Supplement, Latin Extended-A, Cyrillic, punctuation.
    static const std::vector<std::pair<char32_t, char32_t>>& CharacterRanges();

    TextAtlas(const FontFace& face, int pixelSize);

    int Width() const { return width; }
    int Height() const { return height; }
    // kChannels bytes a pixel, rows from the top.
    const std::vector<unsigned char>& Pixels() const { return pixels; }
    // Goes up whenever glyphs were added, so a texture made from the pixels knows it is stale.
    int Revision() const { return revision; }

    // Whether the code point draws as itself (it is in the ranges and the font has it).
    bool Has(char32_t codepoint) const;
    // The glyph, added to the atlas if it is new; one that cannot be drawn gives the replacement glyph.
    // The reference stays valid for the atlas's life.
    const AtlasGlyph& Glyph(char32_t codepoint);
    float Kerning(const AtlasGlyph& left, const AtlasGlyph& right) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float LineHeight() const { return lineHeight; }

private:
    const AtlasGlyph& Add(char32_t codepoint);
    void Place(AtlasGlyph& glyph, const std::vector<float>& coverage, const std::vector<float>& halo);

    const FontFace* face;
    int pixelSize;
    int haloRadius;
    int haloDrop;
    float ascent;
    float descent;
    float lineHeight;
    int width;
    int height = 0;
    std::vector<unsigned char> pixels;
    int revision = 0;
    int shelfX;
    int shelfY;
    int shelfHeight = 0;
    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    char32_t fallback = U' ';
};
