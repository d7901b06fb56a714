#include "platform/TextFile.h"

#include "platform/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
TextFile::WriteObserver& Observer() {
    static TextFile::WriteObserver observer;
    return observer;
}
}  // namespace

void TextFile::SetWriteObserver(WriteObserver observer) {
    Observer() = std::move(observer);
}

bool TextFile::Written(const fs::path& path) {
    if (Observer()) {
        Observer()(path);
    }
    return true;
}

std::string TextFile::Describe(Problem problem, std::uintmax_t limit) {
    switch (problem) {
        case Problem::None: return "readable";
        case Problem::Missing: return "no such file";
        case Problem::NotRegular: return "not a regular file";
        case Problem::TooLarge: return "larger than " + std::to_string(limit / 1024) + " KB";
        case Problem::Unreadable: break;
    }
    return "could not be read";
}

namespace {
TextFile::Problem OpenProblem(int error) {
    return error == ENOENT || error == ENOTDIR ? TextFile::Problem::Missing : TextFile::Problem::Unreadable;
}

// Reads from an open regular file until its end, refusing more than `limit` bytes (it may grow while read).
TextFile::Problem ReadAll(int fd, std::uintmax_t limit, std::string* text) {
    std::string data;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return TextFile::Problem::Unreadable;
        }
        if (n == 0) {
            break;
        }
        if (data.size() + static_cast<size_t>(n) > limit) {
            return TextFile::Problem::TooLarge;
        }
        data.append(chunk, static_cast<size_t>(n));
    }
    *text = std::move(data);
    return TextFile::Problem::None;
}

TextFile::Problem ReadRegular(const fs::path& path, std::uintmax_t limit, std::string* text) {
    // Non-blocking, so opening a FIFO returns at once; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return OpenProblem(errno);
    }
    struct stat info {};
    TextFile::Problem problem = TextFile::Problem::None;
    if (::fstat(fd, &info) != 0) {
        problem = TextFile::Problem::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        problem = TextFile::Problem::NotRegular;
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        problem = TextFile::Problem::TooLarge;
    } else {
        problem = ReadAll(fd, limit, text);
    }
    ::close(fd);
    return problem;
}
}  // namespace

bool TextFile::Read(const fs::path& path, std::string* text, std::uintmax_t limit, Problem* problem) {
    const Problem found = ReadRegular(path, limit, text);
    if (problem) {
        *problem = found;
    }
    return found == Problem::None;
}

namespace {
constexpr int kMostLinks = 40;  // as the system allows, so a loop of links ends
constexpr const char* kTemporaryMark = ".tmp-";

// Where a write to `path` lands: the end of its chain of symbolic links.
fs::path LinkTarget(const fs::path& path) {
    fs::path target = path;
    std::error_code ec;
    for (int hop = 0; hop < kMostLinks && fs::is_symlink(target, ec); ++hop) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A temporary file beside `target` that no other writer, in this process or another, can share.
int OpenTemporary(const fs::path& target, fs::path* temp) {
    static std::atomic<unsigned> serial{0};
    for (int tries = 0; tries < 100; ++tries) {
        *temp = target;
        *temp += kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// So the rename itself outlives a power cut.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

bool TextFile::WriteAtomically(const fs::path& path, const std::string& text) {
    const fs::path target = LinkTarget(path);
    const fs::path folder = FolderOf(target);
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path temp;
    const int fd = OpenTemporary(target, &temp);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return Written(path);
}

bool TextFile::Append(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    out.close();
    return out && Written(path);
}

void TextFile::SetAside(const std::filesystem::path& path, const std::string& what, const std::string& reason,
                        const std::string& fallback) {
    std::filesystem::path bad = path;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(path, bad, ec);
    Log::Warning(what + " " + path.string() + " is unusable (" + reason + "); " +
                 (ec ? "it could not be moved aside" : "moved it to " + bad.string()) + "; " + fallback);
}
