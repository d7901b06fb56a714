/*
 * Keeps the data folder and its access mode in a PlayPart of the current play state, set by Use
 * and read afresh by the other calls.
 */
#include "editor/MyLevelsFolder.h"

#include "platform/PlayState.h"

void MyLevelsFolder::Use(std::optional<std::filesystem::path> dataDir, StoreAccess access) {
    InPlay() = {std::move(dataDir), access};
}

std::optional<LevelStore> MyLevelsFolder::Store() {
    const PlayPart& part = InPlay();
    // The access mode is not passed on to the store, so a caller about to write asks Writable
    // first.
    return part.dataDir ? std::optional<LevelStore>(LevelStore(*part.dataDir)) : std::nullopt;
}

bool MyLevelsFolder::Writable() {
    return InPlay().dataDir && InPlay().access == StoreAccess::ReadWrite;
}

std::optional<std::filesystem::path> MyLevelsFolder::Exports() {
    const PlayPart& part = InPlay();
    return part.dataDir ? std::optional(*part.dataDir / "exports") : std::nullopt;
}

MyLevelsFolder::PlayPart& MyLevelsFolder::InPlay() {
    return PlayState::Current().Get<PlayPart>();
}
