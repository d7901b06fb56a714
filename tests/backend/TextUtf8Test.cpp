/*
 * Runs TextUtf8::Decode over valid and broken byte strings and compares the whole result, so the
 * number and place of replacements count as well.
 */
#include "backend/gl/TextUtf8.h"

#include <gtest/gtest.h>

namespace {
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class TextUtf8Test : public testing::TestWithParam<DecodeCase> {};

TEST_P(TextUtf8Test, DecodesValidTextAndReplacesEachBadSequence) {
    EXPECT_EQ(TextUtf8::Decode(GetParam().bytes), GetParam().expected);
}

// Allows replacements to stand in the braced lists of expected characters below.
constexpr char32_t R = TextUtf8::kReplacement;

// A cut-off or forbidden sequence gives one replacement: ED A0 80 would be U+D800, a surrogate,
// and F4 90 80 80 would be U+110000, past the last code point. C0 cannot start a sequence, so the
// AF after it is a bad byte of its own and makes two. An ASCII byte that cuts a sequence short is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Utf8, TextUtf8Test,
    testing::Values(DecodeCase{"Ascii", "Level 7", U"Level 7"},
                    DecodeCase{"TwoByteLatin", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                    DecodeCase{"Cyrillic", "\xD0\x81\xD0\xB6", U"\u0401\u0436"},
                    DecodeCase{"ThreeByteEuro", "\xE2\x82\xAC", U"\u20AC"},
                    DecodeCase{"FourByte", "\xF0\x9F\x98\x80", U"\U0001F600"},
                    DecodeCase{"LoneContinuation", "a\x80z", {U'a', R, U'z'}},
                    DecodeCase{"TruncatedAtEnd", "a\xE2\x82", {U'a', R}},
                    DecodeCase{"TruncatedBeforeAscii", "\xD0z", {R, U'z'}},
                    DecodeCase{"OverlongSlash", "\xE0\x80\xAF", {R}},
                    DecodeCase{"BadLeadC0", "\xC0\xAF", {R, R}},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", {R}},
                    DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", {R}},
                    DecodeCase{"LeadF8", "\xF8x", {R, U'x'}},
                    DecodeCase{"Empty", "", U""}),
    [](const testing::TestParamInfo<DecodeCase>& test) { return test.param.name; });
}  // namespace
