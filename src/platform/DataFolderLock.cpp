/*
 * Takes an exclusive lock on a file in the data folder without waiting for it. The descriptor is
 * the whole state: Held and Access derive from it, and it stays open only when the lock was
 * obtained. Moves pass it on so that a single object closes it.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace fs = std::filesystem;

DataFolderLock::DataFolderLock(const fs::path& folder) {
    std::error_code ec;
    // If the folder cannot be made, the open below fails and its reason is logged.
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game has ended.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) {  // left by another user's run: a file open to read locks as well
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        Log::Warning("cannot open " + file.string() + " (" + std::strerror(errno) +
                     "); this copy of the game saves nothing");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        Log::Warning((taken ? "another copy of the game is using " + folder.string()
                            : "cannot lock " + file.string() + " (" + std::strerror(errno) + ")") +
                     "; this copy plays on but saves nothing");
        // Closes the descriptor so that Held turns false and Access gives read-only.
        Release();
        return;
    }
    TextFile::RemoveLeftovers(folder);  // no other copy is writing here now
}

DataFolderLock::~DataFolderLock() {
    Release();
}

// The -1 left behind keeps the destructor of `other` from closing the descriptor now held here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

void DataFolderLock::Release() {
    if (fd >= 0) {
        ::close(fd);  // lets go of the lock
        fd = -1;
    }
}
