/*
 * Lays out short texts with a real font at 32 pixels and checks widths, line breaks, alignment and
 * the ellipsis. Expected sizes come mostly from laying out smaller pieces with the same atlas, so
 * the tests do not depend on the font's exact measures. Face and atlas are built once and shared
 * by the suite.
 */
#include "backend/gl/FontFace.h"
#include "backend/gl/TextAtlas.h"
#include "backend/gl/TextLayout.h"
#include "backend/gl/TextUtf8.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class TextLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        face = std::make_unique<FontFace>();
        std::string error;
        ASSERT_TRUE(face->Load(FontFace::kDejaVuSans, error)) << error;
        atlas = std::make_unique<TextAtlas>(*face, 32);
    }
    static void TearDownTestSuite() {
        atlas.reset();
        face.reset();
    }

    // The default box is far wider than the short strings used here, so they stay on one line and
    // Width is their natural width.
    static TextLayout Lay(std::string_view text, float box = 10000, Text::Align align = Text::Align::Left) {
        return TextLayout::Build(*atlas, text, box, align);
    }

    static inline std::unique_ptr<FontFace> face;
    static inline std::unique_ptr<TextAtlas> atlas;
};

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    const float apart = Lay("A").Width() + Lay("V").Width();
    // The pair must be more than a whole pixel narrower, so rounding alone cannot pass for
    // kerning.
    EXPECT_LT(Lay("AV").Width(), apart - 1);
    EXPECT_LT(Lay("To").Width(), Lay("T").Width() + Lay("o").Width() - 1);
    EXPECT_FLOAT_EQ(Lay("HH").Width(), 2 * Lay("H").Width());  // no kerning between straight stems
}

TEST_F(TextLayoutTest, AlignsEachLineInTheBox) {
    constexpr float kBox = 400;
    const float w = Lay("Score 120").Width();
    const TextLayout left = Lay("Score 120", kBox, Text::Align::Left);
    const TextLayout centre = Lay("Score 120", kBox, Text::Align::Center);
    const TextLayout right = Lay("Score 120", kBox, Text::Align::Right);
    EXPECT_FLOAT_EQ(left.Glyphs().front().x, 0);
    EXPECT_FLOAT_EQ(centre.Glyphs().front().x, (kBox - w) / 2);
    EXPECT_FLOAT_EQ(right.Glyphs().front().x, kBox - w);
    // The last glyph's advance, not its visible edge, ends at the box's right side.
    EXPECT_FLOAT_EQ(right.Glyphs().back().x + right.Glyphs().back().glyph->advance, kBox);
}

TEST_F(TextLayoutTest, BreaksAtSpacesToStayInsideTheBox) {
    // One spare pixel keeps rounding from pushing "the" to the next line, and is too little for
    // another word.
    const float box = Lay("Collect the").Width() + 1;
    const TextLayout text = Lay("Collect the stars before time runs out", box);
    ASSERT_GE(text.LineCount(), 3);
    for (int i = 0; i < text.LineCount(); ++i) {
        EXPECT_LE(text.LineWidth(i), box) << "line " << i;
    }
    // The space at the break is not counted in the line's width.
    EXPECT_FLOAT_EQ(text.LineWidth(0), Lay("Collect the").Width());
    // Lines go down as y falls: with 5 lines the last baseline is 4 line heights below the first.
    EXPECT_FLOAT_EQ(text.Glyphs().back().y,
                    text.Glyphs().front().y - static_cast<float>(text.LineCount() - 1) * atlas->LineHeight());
    EXPECT_FLOAT_EQ(text.Height(), static_cast<float>(text.LineCount() - 1) * atlas->LineHeight() +
                                       atlas->Ascent() - atlas->Descent());
}

TEST_F(TextLayoutTest, NewlinesBreakAndLongWordsKeepALineOfTheirOwn) {
    // The empty line between the two newlines counts, which makes four.
    EXPECT_EQ(Lay("one\ntwo\n\nfour").LineCount(), 4);
    const TextLayout narrow = Lay("a Überlänge b", Lay("Über").Width());
    ASSERT_EQ(narrow.LineCount(), 3);
    EXPECT_FLOAT_EQ(narrow.LineWidth(1), Lay("Überlänge").Width());
}

TEST_F(TextLayoutTest, BadBytesLayOutAsReplacementGlyphs) {
    // 0xFF can never occur in UTF-8 and 0xC3 lacks its second byte, so each gives one replacement
    // after the o and the k.
    const TextLayout text = Lay("ok\xFF\xC3");
    ASSERT_EQ(text.Glyphs().size(), 4u);
    EXPECT_EQ(text.Glyphs()[2].glyph, &atlas->Glyph(TextUtf8::kReplacement));
    EXPECT_EQ(text.Glyphs()[3].glyph, &atlas->Glyph(TextUtf8::kReplacement));
}

TEST_F(TextLayoutTest, WhatTheLinesCannotHoldEndsInAnEllipsisInsideTheBox) {
    const float box = Lay("Collect the").Width() + 1;
    const std::string sentence = "Collect the stars before time runs out";
    const std::string huge(1 << 20, 'W');  // one word of a megabyte, as a broken sheet or reminder holds
    std::string words;
    // Many short words can wrap without end, unlike the single huge word, so only the cap on code
    // points can stop this text.
    while (words.size() < (1 << 20)) {
        words += "word ";
    }
    const struct {
        const char* name;
        std::string text;
        // 0 sets no limit on lines.
        int maxLines;
        // -1 leaves the count unchecked.
        int lines;     // laid out
        bool ellipsis;
    } kCases[] = {
        {"fits", sentence, 5, 5, false},
        {"no limit", sentence, 0, 5, false},
        {"two lines", sentence, 2, 2, true},
        {"one line", sentence, 1, 1, true},
        {"huge word", huge, 1, 1, true},
        {"huge text, no limit", words, 0, -1, true},
    };
    // Glyph returns the same entry for the same character, so comparing addresses is enough to
    // recognise the ellipsis.
    const AtlasGlyph* dots = &atlas->Glyph(U'\u2026');
    for (const auto& c : kCases) {
        const TextLayout text = TextLayout::Build(*atlas, c.text, box, Text::Align::Left, c.maxLines);
        if (c.lines > 0) {
            EXPECT_EQ(text.LineCount(), c.lines) << c.name;
        }
        EXPECT_EQ(text.Glyphs().back().glyph == dots, c.ellipsis) << c.name;
        // The one extra glyph is the ellipsis, added after the text has been cut at the cap.
        EXPECT_LE(text.Glyphs().size(), TextLayout::kMaxCodePoints + 1) << c.name;
        if (c.ellipsis) {
            // The ellipsis has to fit in the box too, so a full last line must give up characters
            // for it.
            EXPECT_LE(text.LineWidth(text.LineCount() - 1), box) << c.name;
        }
    }
}
}  // namespace
