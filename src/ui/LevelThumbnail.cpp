/*
 * Turns a level file into a small picture with one pixel per board cell. Make loads and parses the
 * file, then Paint colours the cells and draws the enemies over them. Walls take their colour from
 * the level's theme, enemies from their kind, and everything else is floor.
 */
#include "ui/LevelThumbnail.h"

#include "board/LevelData.h"
#include "kinds/CellCodes.h"
#include "kinds/ThemeKinds.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/TextFile.h"

namespace {
constexpr int kFileFilled = static_cast<int>(CellCode::Filled);
}

std::shared_ptr<const PixelBuffer> LevelThumbnail::Make(const Assets& assets, int level) const {
    const std::string name = "Levels/" + std::to_string(level);
    std::string error;
    const auto text = assets.LoadText(name, &error, TextFile::kLevelLimit);
    std::optional<LevelData> data;
    if (text) {
        // An unreadable file and a parse failure both leave data empty, so they share the warning
        // and the null result below.
        data = LevelData::Parse(*text, static_cast<size_t>(maxX) * static_cast<size_t>(maxY), &error);
    }
    if (!data) {
        Log::Warning("no thumbnail for level " + std::to_string(level) + ": " + error);
        return nullptr;
    }
    return Paint(*data, level);
}

std::shared_ptr<const PixelBuffer> LevelThumbnail::Paint(const LevelData& data, int level) const {
    auto picture = std::make_shared<PixelBuffer>(maxX, maxY);
    for (int x = 0; x < maxX; ++x) {
        for (int y = 0; y < maxY; ++y) {
            picture->Set(x, y, ColourOf(CodeAt(data, x, y), level));
        }
    }
    // Crosses need a second pass: they reach into neighbouring cells, and a single pass would
    // paint floor over the arms to the right and above as it got there.
    for (int x = 0; x < maxX; ++x) {
        for (int y = 0; y < maxY; ++y) {
            if (CellCodes::IsEnemy(CodeAt(data, x, y))) {
                MarkEnemy(data, *picture, x, y);
            }
        }
    }
    return picture;
}

int LevelThumbnail::CodeAt(const LevelData& data, int x, int y) const {
    // Cells are stored column by column: were maxY 11, x 2 and y 3 would be entry 25.
    return data.data[static_cast<size_t>(x * maxY + y)];
}

// One pixel would be lost at button size: an enemy is a small cross over the open floor round it.
void LevelThumbnail::MarkEnemy(const LevelData& data, PixelBuffer& picture, int x, int y) const {
    // The level only matters for the wall colour, so 0 does for an enemy.
    const Color colour = ColourOf(CodeAt(data, x, y), 0);
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int px = x + dx;
        const int py = y + dy;
        // The bounds are tested first because CodeAt does not check its index. Walls and other
        // enemies keep their own colour, so an enemy in a corridor shows as a line.
        if (px >= 0 && py >= 0 && px < maxX && py < maxY && CodeAt(data, px, py) != kFileFilled &&
            !CellCodes::IsEnemy(CodeAt(data, px, py))) {
            picture.Set(px, py, colour);
        }
    }
}

// Enemies stand on open floor; codes the loader does not know leave the cell open, as on the board.
Color LevelThumbnail::ColourOf(int fileCode, int level) const {
    if (fileCode == kFileFilled) {
        return ThemeKinds::ForLevel(level).ground[0];
    }
    if (const auto enemy = CellCodes::EnemyAt(fileCode)) {
        return EnemyKinds::Of(*enemy).colour;
    }
    return floor;
}
