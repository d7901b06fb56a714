#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/Image.h"

class Assets;
struct LevelData;

// Paints a level file as a small picture: one pixel per cell, ground in the colour of the level's
// theme, open floor dark, each enemy in its own colour.
class LevelThumbnail {
public:
    int maxX = 64;
    int maxY = 48;
    std::array<Color, 3> ground{};  // by level number mod 3, as the board scenes choose their theme
    Color floor{0.10f, 0.12f, 0.18f, 1};
    static constexpr int kFirstEnemyCode = 2;  // the file code of enemies[0]
    std::array<Color, 4> enemies{};            // by file code: ball, heavy ball, harvester, super ball

    // Null, with the reason logged, when the level file is missing or malformed.
    std::shared_ptr<const PixelBuffer> Make(const Assets& assets, int level) const;
    std::shared_ptr<const PixelBuffer> Paint(const LevelData& data, int level) const;

private:
    int CodeAt(const LevelData& data, int x, int y) const;
    static bool IsEnemy(int fileCode);
    void MarkEnemy(const LevelData& data, PixelBuffer& picture, int x, int y) const;
    Color ColourOf(int fileCode, int level) const;
};
