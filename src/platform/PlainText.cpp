/*
 * Escapes first and measures afterwards, so the limit applies to the text as shown: 180 characters
 * pass whole, 181 become 120, three dots and 60.
 */
#include "platform/PlainText.h"

std::string PlainText::Printable(const std::string& raw) {
    constexpr size_t kHead = 120;
    constexpr size_t kTail = 60;
    std::string shown;
    for (const char c : raw) {
        // Unsigned, so that byte >> 4 stays a valid index for bytes from 0x80 up.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            shown += c;
        }
    }
    if (shown.size() > kHead + kTail) {
        shown = shown.substr(0, kHead) + "..." + shown.substr(shown.size() - kTail);
    }
    return shown;
}
