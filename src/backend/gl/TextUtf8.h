#pragma once

#include <string>
#include <string_view>

// UTF-8 to code points. Text comes from level files, localisation sheets and player input, so a
// malformed byte becomes U+FFFD instead of stopping the whole string.
class TextUtf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
};
