#pragma once

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

// A glyph's coverage raster: one byte per pixel, rows from the top. (left, top) is its top-left
// corner relative to the pen on the baseline, in pixels with y growing upward.
struct GlyphRaster {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<unsigned char> pixels;
};

// A TrueType font read from a file: glyph lookup, metrics, kerning and rasterising. Sizes are em
// sizes in pixels, as a CSS font size is.
class FontFace {
public:
    static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // $VELNA_FONT when set, else DejaVu Sans where fonts-dejavu-core installs it.
    static std::string DefaultPath();

    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // On failure returns false and says why in `error`; the face stays unloaded.
    bool Load(const std::string& path, std::string& error);
    bool IsLoaded() const { return info != nullptr; }

    int GlyphIndex(char32_t codepoint) const;  // 0: the font has no such glyph
    float Ascent(float emPixels) const;
    float Descent(float emPixels) const;  // negative: below the baseline
    float LineGap(float emPixels) const;
    float Advance(int glyph, float emPixels) const;
    float Kerning(int left, int right, float emPixels) const;
    GlyphRaster Rasterise(int glyph, float emPixels) const;

private:
    float Scale(float emPixels) const;

    std::vector<unsigned char> data;
    std::unique_ptr<stbtt_fontinfo> info;
};
