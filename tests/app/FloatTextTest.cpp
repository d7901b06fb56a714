/*
 * Compares FloatText with std::from_chars and std::to_chars, first on chosen edge cases and then
 * on 20000 random ones in each direction. A text has to be accepted or refused alike, and accepted
 * values have to agree to the bit. Each written text is also read back through Parse, so the two
 * halves are checked against each other. The generators have fixed seeds, so a failing case comes
 * up again.
 */
#include "app/FloatText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

// The C++ library's own conversions are the reference: the texts read and written must not change
// between them and FloatText, which also builds where they are missing.
namespace {
bool ReferenceParse(const std::string& text, float* value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    // All three are needed: `1.5f` parses without an error but stops before the f, and `inf` is
    // read in full but is not finite.
    return ec == std::errc() && ptr == end && std::isfinite(*value);
}

std::string ReferenceShortest(float value) {
    // No terminating zero is written, so the string is built from the range up to result.ptr.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), result.ptr};
}

void ExpectParsesAsReference(const std::string& text) {
    float expected = 0;
    float got = 0;
    const bool accepted = ReferenceParse(text, &expected);
    ASSERT_EQ(FloatText::Parse(text, &got), accepted) << '"' << text << '"';
    if (accepted) {
        // Bits are compared because 0 and -0 are equal as floats.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << '"' << text << '"';
    }
}
}  // namespace

TEST(FloatText, ReadsAndRefusesTheSameTokensAsTheLibrary) {
    const char* const cases[] = {
        "1.5", "-1.5", "+1.5", " 1.5", "1.5 ", ".5", "5.", "-.5", "1e5", "1E5", "1e+5", "1e-5", "1e", "1e+",
        "e5", "1.e5", ".e5", "1..5", "--1", "1e5.5", "00.5", "1e0005", "-0", "0", "", "-", ".", "-.", "1.5f",
        "1,5", "1 5", "\t1", "1e-", "inf", "-inf", "nan", "infinity", "0x10", "0x1p3", "1e50", "-1e50",
        "3.4028235e38", "3.4028236e38", "1e-40", "1e-45", "8e-46", "7e-46", "1e-50", "0e99999",
        "0.0000000000000000000000000000000000000000000007", "123456789012345678901234567890", "0.016666668",
    };
    for (const char* text : cases) {
        ExpectParsesAsReference(text);
    }
    std::mt19937 random(7);
    const std::string alphabet = "0123456789.-+eE";
    for (int i = 0; i < 20000; ++i) {
        // Short texts of 1 to 8 characters from this alphabet often come close to a number, which
        // is where two parsers might part.
        std::string text(1 + random() % 8, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        ExpectParsesAsReference(text);
    }
}

TEST(FloatText, WritesTheShortestTextThatReadsBackAsTheLibraryDoes) {
    const float cases[] = {
        0.0f, -0.0f, 1.0f / 60.0f, 0.25f, 1e-6f, 640.5f, 359.25f, 100.0f, 1e5f, 1e7f, 1234567.0f, 0.001f,
        1e-4f, 1e-5f, -2.5e-3f, 3.0e38f, 16777216.0f, 0.5f, 1024.0f, std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
    };
    for (const float value : cases) {
        EXPECT_EQ(FloatText::Shortest(value), ReferenceShortest(value)) << value;
    }
    std::mt19937 random(11);
    std::uniform_real_distribution<float> onScreen(-10.0f, 4096.0f);  // where touches and frame times lie
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds take an everyday value and even ones any 32-bit pattern. Those patterns
        // include infinities and NaNs, which are skipped below.
        const float value = i % 2 ? onScreen(random) : std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = FloatText::Shortest(value);
        ASSERT_EQ(text, ReferenceShortest(value)) << std::bit_cast<uint32_t>(value);
        float back = 0;
        ASSERT_TRUE(FloatText::Parse(text, &back)) << text;
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
    }
}
