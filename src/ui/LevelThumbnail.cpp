#include "ui/LevelThumbnail.h"

#include "board/LevelData.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
enum FileCode { kFileFilled = 1, kFileBall = 2, kFileSuper = 5 };
}

std::shared_ptr<const PixelBuffer> LevelThumbnail::Make(const Assets& assets, int level) const {
    const std::string name = "Levels/" + std::to_string(level);
    std::string error;
    const auto text = assets.LoadText(name, &error);
    std::optional<LevelData> data;
    if (text) {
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
            picture->Set(x, y, ColourOf(data.data[static_cast<size_t>(x * maxY + y)], level));
        }
    }
    return picture;
}

// Enemies stand on open floor; codes the loader does not know leave the cell open, as on the board.
Color LevelThumbnail::ColourOf(int fileCode, int level) const {
    if (fileCode == kFileFilled) {
        return ground[static_cast<size_t>(level % 3)];
    }
    if (fileCode >= kFileBall && fileCode <= kFileSuper) {
        return enemies[static_cast<size_t>(fileCode - kFileBall)];
    }
    return floor;
}
