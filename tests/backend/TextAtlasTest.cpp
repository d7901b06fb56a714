/*
 * Checks the glyph atlas against a real font: which characters it holds, how large and where their
 * pixels are, and how it takes in more glyphs while in use. The suite loads one FontFace and
 * builds atlases of 24 and 48 pixels from it, which the tests share to avoid repeated rasterising.
 * A second, parameterised suite gives FontFace unusable files and checks the error text.
 */
#include "backend/gl/FontFace.h"
#include "backend/gl/TextAtlas.h"
#include "backend/gl/TextUtf8.h"
#include "platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {
class TextAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        face = std::make_unique<FontFace>();
        std::string error;
        ASSERT_TRUE(face->Load(FontFace::kDejaVuSans, error)) << error;
        atlas24 = std::make_unique<TextAtlas>(*face, 24);
        atlas48 = std::make_unique<TextAtlas>(*face, 48);
    }
    static void TearDownTestSuite() {
        // The atlases go before the face they were built from, as they draw on it when a new glyph
        // is asked for.
        atlas48.reset();
        atlas24.reset();
        face.reset();
    }

    // Coverage of the pixels inside a glyph's cell, by row from the top.
    static std::vector<int> CoverageRows(const TextAtlas& atlas, const AtlasGlyph& g, int channel) {
        // Sums the bytes of one channel per row, so a row is 0 only if no pixel in it is covered.
        // Channel 0 is the glyph's ink and channel 1 its halo.
        std::vector<int> rows(static_cast<size_t>(g.height), 0);
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // Pixels are stored row by row across the whole atlas, not per cell, so a step
                // down adds atlas.Width() pixels of kChannels bytes each.
                const size_t at =
                    static_cast<size_t>(((g.y + y) * atlas.Width() + g.x + x) * TextAtlas::kChannels);
                rows[static_cast<size_t>(y)] += atlas.Pixels()[at + static_cast<size_t>(channel)];
            }
        }
        return rows;
    }

    static inline std::unique_ptr<FontFace> face;
    static inline std::unique_ptr<TextAtlas> atlas24;
    static inline std::unique_ptr<TextAtlas> atlas48;
};

TEST_F(TextAtlasTest, HoldsEveryLetterOfTheFiveLanguages) {
    const std::u32string alphabets = TextUtf8::Decode(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?%+-()'\""
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя№"
        "àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ«»äöüßÄÖÜáíñóúÁÍÑÓÚ¡¿€…–—“”„");
    // Has must be asked, because Glyph answers for a missing character too, with the replacement.
    for (const char32_t cp : alphabets) {
        EXPECT_TRUE(atlas24->Has(cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

TEST_F(TextAtlasTest, MissingCodePointsDrawAsTheReplacementGlyph) {
    const AtlasGlyph& replacement = atlas24->Glyph(TextUtf8::kReplacement);
    EXPECT_GT(replacement.width, 0);
    EXPECT_FALSE(atlas24->Has(U'\u4E2D'));
    // Compares addresses: missing characters share the one replacement entry instead of getting
    // copies. U+1F600 also covers code points above 16 bits.
    EXPECT_EQ(&atlas24->Glyph(U'\u4E2D'), &replacement);
    EXPECT_EQ(&atlas24->Glyph(U'\U0001F600'), &replacement);
    EXPECT_NE(&atlas24->Glyph(U'A'), &replacement);
}

TEST_F(TextAtlasTest, GlyphsAreRasterisedAtThePixelSize) {
    // Counts the rows with any ink, which leaves out the empty padding of the cell.
    const auto inkRows = [](const std::vector<int>& rows) {
        return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](int v) { return v > 0; }));
    };
    const int small = inkRows(CoverageRows(*atlas24, atlas24->Glyph(U'H'), 0));
    const int large = inkRows(CoverageRows(*atlas48, atlas48->Glyph(U'H'), 0));
    // DejaVu's capitals are 0.73 em tall; one row of antialiasing either way.
    EXPECT_NEAR(small, 0.73 * 24, 1.5);
    // 0.73 * 48 = 35.04, so 34 to 36 rows pass; at 24 pixels it is 17.52, so 17 to 19 do.
    EXPECT_NEAR(large, 0.73 * 48, 1.5);
    EXPECT_NEAR(atlas48->Glyph(U'H').advance, 2 * atlas24->Glyph(U'H').advance, 0.01);
}

TEST_F(TextAtlasTest, HaloSurroundsTheGlyphAndDropsBelowIt) {
    const AtlasGlyph& g = atlas48->Glyph(U'T');
    const std::vector<int> ink = CoverageRows(*atlas48, g, 0);
    const std::vector<int> halo = CoverageRows(*atlas48, g, 1);
    const auto first = [](const std::vector<int>& r) {
        return std::find_if(r.begin(), r.end(), [](int v) { return v > 0; }) - r.begin();
    };
    // base() of a reverse iterator points one past the element found, so this gives the row after
    // the last covered one, or 0 if none is. Both sides of the comparison below are shifted alike.
    const auto last = [](const std::vector<int>& r) {
        return std::find_if(r.rbegin(), r.rend(), [](int v) { return v > 0; }).base() - r.begin();
    };
    EXPECT_LT(first(halo), first(ink));
    EXPECT_GT(last(halo), last(ink) + 1);  // dropped as well as grown
    EXPECT_EQ(ink.front(), 0);  // the padding keeps the cell's border clear for filtering
    EXPECT_EQ(halo.back(), 0);
}

TEST_F(TextAtlasTest, AddsGlyphsOnDemandWithoutMovingOrOverlappingOthers) {
    TextAtlas atlas(*face, 40);
    // A copy, not a reference: the checks below need the old position even if the atlas were to
    // change the entry.
    const AtlasGlyph first = atlas.Glyph(U'A');
    const int revision = atlas.Revision();
    // Holds addresses while further glyphs are added, so the atlas must keep its entries in place
    // as it grows.
    std::vector<const AtlasGlyph*> all;
    for (const auto& [from, to] : TextAtlas::CharacterRanges()) {
        for (char32_t cp = from; cp <= to; ++cp) {
            // Skips code points the font lacks, which would all yield the one replacement cell and
            // count as overlaps, and blank glyphs without a cell.
            if (atlas.Has(cp) && atlas.Glyph(cp).width > 0) {
                all.push_back(&atlas.Glyph(cp));
            }
        }
    }
    // Keeps the pair checks below from passing on a nearly empty list.
    ASSERT_GT(all.size(), 500u);
    EXPECT_GT(atlas.Revision(), revision);
    EXPECT_EQ(atlas.Glyph(U'A').x, first.x);
    EXPECT_EQ(atlas.Glyph(U'A').y, first.y);
    // Reads the pixels again after all the additions: the middle row of the A must still have ink.
    EXPECT_GT(CoverageRows(atlas, atlas.Glyph(U'A'), 0)[static_cast<size_t>(first.height / 2)], 0);
    for (size_t i = 0; i < all.size(); ++i) {
        const AtlasGlyph& a = *all[i];
        EXPECT_LE(a.x + a.width, atlas.Width());
        EXPECT_LE(a.y + a.height, atlas.Height());
        for (size_t j = i + 1; j < all.size(); ++j) {
            const AtlasGlyph& b = *all[j];
            // Two cells are apart if one ends before the other begins on either axis. Touching
            // edges are allowed: a cell at x 0 of width 10 and one at x 10 pass, as 10 <= 10.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            ASSERT_TRUE(apart) << "cells " << i << " and " << j << " overlap";
        }
    }
}

struct BadFontCase {
    const char* name;
    std::string contents;
    bool write;  // false: no file at that path
    const char* reason;
};

class FontFaceLoadTest : public testing::TestWithParam<BadFontCase> {};

TEST_P(FontFaceLoadTest, RefusesWhatIsNotAReadableFontWithAReason) {
    const TempDirectory dir;
    const std::string path = (dir.Path() / "font.ttf").string();
    if (GetParam().write) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Load opens the file.
        std::ofstream(path, std::ios::binary) << GetParam().contents;
    }
    FontFace face;
    std::string error;
    EXPECT_FALSE(face.Load(path, error));
    EXPECT_FALSE(face.IsLoaded());
    // The message must name the file as well as the reason.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The last argument names each test after its case; GoogleTest needs such names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fonts, FontFaceLoadTest,
                         testing::Values(BadFontCase{"Missing", "", false, "cannot read font"},
                                         BadFontCase{"Empty", "", true, "not a TrueType font"},
                                         BadFontCase{"Text", "this is not a font, just some words in a file",
                                                     true, "not a TrueType font"}),
                         [](const testing::TestParamInfo<BadFontCase>& test) { return test.param.name; });
}  // namespace
