#pragma once

#include "platform/Text.h"

#include <string_view>
#include <vector>

class TextAtlas;
struct AtlasGlyph;

// A glyph put in place: the pen position on its baseline, relative to the block's top-left
// corner, in pixels with y growing upward (so y is negative inside the block).
struct PlacedGlyph {
    const AtlasGlyph* glyph;
    float x;
    float y;
};

// Text laid out in a box of a given width: kerned, broken into lines at spaces (a word wider than
// the box gets a line of its own) and at '\n', each line aligned in the box. With `maxLines` above 0
// what needs more lines is cut, and the last line shown ends in an ellipsis within the box.
class TextLayout {
public:
    // Only this many code points of a text are laid out (the rest is cut as above): a text from a file
    // can be any length, a frame cannot.
    static constexpr size_t kMaxCodePoints = 4096;

    static TextLayout Build(TextAtlas& atlas, std::string_view utf8, float boxWidth, Text::Align align,
                            int maxLines = 0);

    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
    int LineCount() const { return static_cast<int>(lineWidths.size()); }
    float LineWidth(int line) const { return lineWidths[static_cast<size_t>(line)]; }
    float Width() const;  // of the widest line
    // From the first line's ascent to the last line's descent.
    float Height() const { return height; }

private:
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float height = 0;
};
