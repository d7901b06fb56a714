#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The application icon, drawn in software from the game's own look: the cutter laying its glowing trail
// across a meadow board that is partly captured, a ball on the open floor, on a rounded square.
class IconPainter {
public:
    static constexpr int kSize = 256;

    // Row-major RGBA, top row first; outside the rounded square is transparent.
    static std::vector<std::uint8_t> Paint(int size);
    // `velna-torvik icon PATH`: writes the size x size PNG (the page's icons come in other sizes); an
    // exit code, with one line on `err` on failure.
    static int Save(const std::string& path, std::ostream& err, int size = kSize);
};
