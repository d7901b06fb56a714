#pragma once

#include <filesystem>
#include <optional>

#include "editor/LevelStore.h"
#include "platform/TextFile.h"

// Where the game in play keeps the player's own levels: nowhere until the host opens a data folder, and
// a folder another copy of the game holds is only read.
class MyLevelsFolder {
public:
    static void Use(std::optional<std::filesystem::path> dataDir, StoreAccess access = StoreAccess::ReadWrite);
    // The store; nullopt while there is no data folder.
    static std::optional<LevelStore> Store();
    static bool Writable();
    // Where exported levels go, beside the store, for the player to find.
    static std::optional<std::filesystem::path> Exports();

private:
    struct PlayPart {
        std::optional<std::filesystem::path> dataDir;
        StoreAccess access = StoreAccess::ReadWrite;
    };
    static PlayPart& InPlay();
};
