#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/Image.h"

class Assets;
struct LevelData;

// Paints a level file as a small picture: one pixel per cell, ground in the colour the level's theme
// gives it on the board, open floor dark, each enemy in its kind's colour.
class LevelThumbnail {
public:
    int maxX = 64;
    int maxY = 48;
    Color floor{0.10f, 0.12f, 0.18f, 1};

    // Null, with the reason logged, when the level file is missing or malformed.
    std::shared_ptr<const PixelBuffer> Make(const Assets& assets, int level) const;
    std::shared_ptr<const PixelBuffer> Paint(const LevelData& data, int level) const;

private:
    int CodeAt(const LevelData& data, int x, int y) const;
    void MarkEnemy(const LevelData& data, PixelBuffer& picture, int x, int y) const;
    Color ColourOf(int fileCode, int level) const;
};
