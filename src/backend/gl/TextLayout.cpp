/*
 * Decodes a text, splits it at '\n', breaks each paragraph into lines at spaces and then shifts
 * each line to its alignment. Build drives it: BreakParagraph gathers lines measured from x 0
 * through a LineBuilder, EndWithEllipsis shortens the last one if something was cut, and only then
 * do glyphs get their final positions. The glyph pointers lead into the atlas, which must outlive
 * the layout.
 */
#include "backend/gl/TextLayout.h"

#include "backend/gl/TextAtlas.h"
#include "backend/gl/TextUtf8.h"

#include <algorithm>

namespace {
// One line's glyphs with their pen offsets from the line's start.
struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
};

// Appends kerned runs of code points to a line, and measures a run before it is appended.
class LineBuilder {
public:
    explicit LineBuilder(TextAtlas& a) : atlas(a) {}

    // Starts from the glyph before the run, so the kerning across the join is counted just as
    // Append will apply it.
    float WidthOf(std::u32string_view run, const AtlasGlyph* before) {
        float pen = 0;
        for (const char32_t cp : run) {
            const AtlasGlyph& g = atlas.Glyph(cp);
            pen += (before ? atlas.Kerning(*before, g) : 0) + g.advance;
            before = &g;
        }
        return pen;
    }

    void Append(Line& line, std::u32string_view run) {
        for (const char32_t cp : run) {
            const AtlasGlyph& g = atlas.Glyph(cp);
            line.width += last ? atlas.Kerning(*last, g) : 0;
            line.glyphs.push_back({&g, line.width, 0});
            line.width += g.advance;
            last = &g;
        }
    }

    const AtlasGlyph* Last() const { return last; }
    void NewLine() { last = nullptr; }

private:
    TextAtlas& atlas;
    const AtlasGlyph* last = nullptr;
};

// Breaks one paragraph (no '\n') into lines no wider than the box where spaces allow.
void BreakParagraph(TextAtlas& atlas, std::u32string_view text, float boxWidth, std::vector<Line>& lines) {
    LineBuilder builder(atlas);
    Line line;
    size_t start = 0;
    // With <= an empty paragraph still passes once and yields an empty line.
    while (start <= text.size()) {
        const size_t space = text.find(U' ', start);
        const size_t end = space == std::u32string_view::npos ? text.size() : space;
        const std::u32string_view word = text.substr(start, end - start);
        // Stays true after an empty word, so spaces that open a line are dropped.
        const bool first = line.glyphs.empty();
        const std::u32string run = first ? std::u32string(word) : U" " + std::u32string(word);
        // In a box of 100, a line at 60 takes a run of 40 but not one of 45. The space that led
        // the run is dropped at the break, and the word goes in whole even if it is wider than the
        // box.
        if (!first && line.width + builder.WidthOf(run, builder.Last()) > boxWidth) {
            lines.push_back(std::move(line));
            line = Line{};
            builder.NewLine();
            builder.Append(line, word);
        } else {
            builder.Append(line, run);
        }
        start = end + 1;
    }
    lines.push_back(std::move(line));
}

// Ends a line that was cut with an ellipsis, dropping what the ellipsis needs room for.
void EndWithEllipsis(TextAtlas& atlas, float boxWidth, Line& line) {
    const AtlasGlyph& ellipsis = atlas.Glyph(U'\u2026');
    const auto end = [](const PlacedGlyph& g) { return g.x + g.glyph->advance; };
    // In a box of 100 with an ellipsis of 12, glyphs go until the last one ends at 88 or less. If
    // the box is narrower than the ellipsis, all go and the ellipsis stands alone.
    while (!line.glyphs.empty() && end(line.glyphs.back()) + ellipsis.advance > boxWidth) {
        line.glyphs.pop_back();
    }
    const float x = line.glyphs.empty() ? 0 : end(line.glyphs.back());
    line.glyphs.push_back({&ellipsis, x, 0});
    line.width = x + ellipsis.advance;
}

float AlignedStart(Text::Align align, float boxWidth, float lineWidth) {
    switch (align) {
    case Text::Align::Left: return 0;
    case Text::Align::Center: return (boxWidth - lineWidth) / 2;
    case Text::Align::Right: return boxWidth - lineWidth;
    }
    return 0;
}
}  // namespace

TextLayout TextLayout::Build(TextAtlas& atlas, std::string_view utf8, float boxWidth, Text::Align align,
                             int maxLines) {
    // A code point takes at most four bytes, so the cut falls past the last code point laid out.
    std::u32string text = TextUtf8::Decode(utf8.substr(0, 4 * (kMaxCodePoints + 1)));
    bool cut = text.size() > kMaxCodePoints;
    text.resize(std::min(text.size(), kMaxCodePoints));
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further '\n' find returns npos, the largest value, so min picks the end of the
        // text.
        const size_t end = std::min(text.find(U'\n', start), text.size());
        BreakParagraph(atlas, std::u32string_view(text).substr(start, end - start), boxWidth, lines);
        start = end + 1;
    }
    if (maxLines > 0 && lines.size() > static_cast<size_t>(maxLines)) {
        lines.resize(static_cast<size_t>(maxLines));
        cut = true;
    }
    if (cut) {
        EndWithEllipsis(atlas, boxWidth, lines.back());
    }
    TextLayout layout;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float baseline = -atlas.Ascent() - static_cast<float>(i) * atlas.LineHeight();
        const float x0 = AlignedStart(align, boxWidth, lines[i].width);
        for (const PlacedGlyph& g : lines[i].glyphs) {
            layout.glyphs.push_back({g.glyph, x0 + g.x, baseline});
        }
        layout.lineWidths.push_back(lines[i].width);
    }
    // BreakParagraph adds a line even for empty text, so the subtraction cannot wrap. With ascent
    // 30, descent -10 and line height 40, two lines give 80.
    layout.height =
        static_cast<float>(lines.size() - 1) * atlas.LineHeight() + atlas.Ascent() - atlas.Descent();
    return layout;
}

float TextLayout::Width() const {
    return lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
}
