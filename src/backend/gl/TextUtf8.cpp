/*
 * Decodes UTF-8 to code points, putting kReplacement where a sequence is broken. Decode takes the
 * length and first bits from the lead byte, adds six bits for each continuation byte and checks
 * the result.
 */
#include "backend/gl/TextUtf8.h"

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, and the bits it carries; 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

// The table is indexed by length. E0 80 80 has length 3 but value 0, below 0x800, so it is
// refused.
bool IsShortestForm(char32_t cp, int length) {
    constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kMinimum[length];
}

bool IsScalarValue(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }
}  // namespace

std::u32string TextUtf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const int length = SequenceLength(static_cast<unsigned char>(text[i]), cp);
        // Starting at one moves i forward even on a stray byte. A byte that is no continuation is
        // left for the next round, where it may lead a sequence itself.
        int taken = 1;
        while (length > 1 && taken < length && i + static_cast<size_t>(taken) < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + static_cast<size_t>(taken)]))) {
            // For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(taken)]) & 0x3F);
            ++taken;
        }
        const bool valid = length > 0 && taken == length && IsShortestForm(cp, length) && IsScalarValue(cp);
        out.push_back(valid ? cp : kReplacement);
        i += static_cast<size_t>(taken);
    }
    return out;
}
