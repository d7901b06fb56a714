#pragma once

#include <filesystem>

#include "platform/TextFile.h"

// One writer per data folder: an advisory lock on the folder's `lock` file, held while this object
// lives and let go by the system when the game ends, even killed. A second copy of the game on the
// same folder finds it taken, says so once and gets read-only access: it plays, but saves nothing.
class DataFolderLock {
public:
    DataFolderLock() = default;  // holds nothing
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd >= 0; }
    StoreAccess Access() const { return Held() ? StoreAccess::ReadWrite : StoreAccess::ReadOnly; }

    static constexpr const char* kFileName = "lock";

private:
    void Release();

    int fd = -1;
};
