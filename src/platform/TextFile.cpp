/*
 * Reads, replaces and appends to text files, and looks after stores that turn out unusable.
 * Reading opens first and then checks the open descriptor, so the checks and the bytes concern the
 * same file. Replacing writes a temporary beside the target and renames it over, so a reader sees
 * the old text or the new. ReadStore sits on top of Read: it sets an oversized file aside, or
 * makes the store read-only when the file can't be read or isn't a regular one. Successful writes
 * end in Written, which tells the observer if one is set.
 */
#include "platform/TextFile.h"

#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A local static is built on first use, so the observer can be set or asked for even during static
// initialisation.
TextFile::WriteObserver& Observer() {
    static TextFile::WriteObserver observer;
    return observer;
}
}  // namespace

void TextFile::SetWriteObserver(WriteObserver observer) {
    Observer() = std::move(observer);
}

// Returns true in any case, so a writer can end with it as its success result.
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
// ENOTDIR means that a part of the path is not a folder, so the file cannot exist there and counts
// as missing, like ENOENT.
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
        // Tested before appending, so data never grows past the limit; a file of exactly `limit`
        // bytes still passes. The caller's text is set only after the whole file has been read.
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
        // Refuses by the reported size without reading anything; ReadAll counts again for a file
        // that grows meanwhile.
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
constexpr const char* kSetAsideMark = ".bad-";

// Where a write to `path` lands: the end of its chain of symbolic links.
fs::path LinkTarget(const fs::path& path) {
    // A rename onto a link would replace the link itself, so writes need its end. A link whose
    // target does not exist yet resolves too, and the write then creates that target.
    fs::path target = path;
    std::error_code ec;
    for (int hop = 0; hop < kMostLinks && fs::is_symlink(target, ec); ++hop) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            break;
        }
        // A relative link counts from the folder it lies in: /a/prefs pointing to ../b/p gives
        // /a/../b/p.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

fs::path FolderOf(const fs::path& path) {
    // A bare file name has an empty parent, which could not be opened or listed as a folder.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A temporary file beside `target` that no other writer, in this process or another, can share.
int OpenTemporary(const fs::path& target, fs::path* temp) {
    // Shared by all threads and never reset, so two writers in this process get different names;
    // the process id tells processes apart.
    static std::atomic<unsigned> serial{0};
    for (int tries = 0; tries < 100; ++tries) {
        *temp = target;
        *temp += kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        // O_EXCL makes the open fail if the name exists, for instance as a leftover of an earlier
        // process with the same id. Then the next serial is tried; other errors end the search at
        // once.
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
        // A write may take just part of the text, so the next one goes on from here.
        written += static_cast<size_t>(n);
    }
    return true;
}

// So the rename itself outlives a power cut.
void SyncFolder(const fs::path& folder) {
    // Failure is ignored: the rename has already taken effect, and only its durability is at
    // stake.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A set-aside copy's name after "<file>.bad-": a UTC time, then "-n" for the n-th in the same second.
using SetAsideKey = std::pair<std::string, int>;

// Splits "<time>-3" into (time, 3) and takes a bare "<time>" as number 1. The number is kept as an
// int so that 10 sorts after 9, and a suffix of another shape gives nullopt.
std::optional<SetAsideKey> SetAsideOrder(const std::string& suffix) {
    const size_t dash = suffix.find('-');
    const std::string stamp = suffix.substr(0, dash);
    if (dash == std::string::npos) {
        return std::pair{stamp, 1};
    }
    const std::string count = suffix.substr(dash + 1);
    // At most six digits, so std::stoi below can neither throw nor overflow.
    if (!AllDigits(count) || count.size() > 6) {
        return std::nullopt;
    }
    return std::pair{stamp, std::stoi(count)};
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

// "<file>.tmp-<process>-<serial>", as only this game names a file.
bool IsTemporaryName(const std::string& name) {
    // The last mark counts, since the file's own name may contain one. "prefs.tmp-4711-2" leaves
    // "4711-2" and matches; "prefs.tmp-4711" has no serial and does not.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos) {
        return false;
    }
    const std::string owner = name.substr(mark + std::strlen(kTemporaryMark));
    const size_t dash = owner.find('-');
    return dash != std::string::npos && AllDigits(owner.substr(0, dash)) && AllDigits(owner.substr(dash + 1));
}

std::vector<std::pair<SetAsideKey, fs::path>> SortedSetAsideCopies(const fs::path& path) {
    const std::string prefix = path.filename().string() + kSetAsideMark;
    std::vector<std::pair<SetAsideKey, fs::path>> copies;
    std::error_code ec;
    // With the error code, a folder that can't be opened yields no entries, and the result is
    // empty.
    for (const auto& entry : fs::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            if (const auto order = SetAsideOrder(name.substr(prefix.size()))) {
                copies.emplace_back(*order, entry.path());
            }
        }
    }
    // Orders by time, then by number. The stamp has a fixed width with the largest unit first, so
    // comparing it as text gives the order in time.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// After the newest copy, even one made this same second.
fs::path FreeSetAsideName(const fs::path& path) {
    const std::string stamp = UtcStamp();
    const auto copies = SortedSetAsideCopies(path);
    // Counts on from the highest number, not the first free one: after "-2" in the same second
    // comes "-3", even if the older copies were pruned. A reused low number would sort as older
    // than it is.
    const int n = !copies.empty() && copies.back().first.first == stamp ? copies.back().first.second + 1 : 1;
    fs::path name = path;
    name += kSetAsideMark + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    return name;
}
}  // namespace

// Replaces the whole file or leaves it as it was. The temporary lies in the target's own folder,
// because a rename cannot cross file systems.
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
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on an empty or partial file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // Close has already run by now, even after a failed write, so the descriptor is not leaked. On
    // any failure the temporary goes and the target keeps its old text.
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return Written(path);
}

// Adds to the file in place, so a failure partway can leave part of the text behind. `why` may be
// null; on success it is set to an empty string.
bool TextFile::Append(const fs::path& path, const std::string& text, std::string* why) {
    std::error_code ec;
    fs::create_directories(FolderOf(path), ec);
    // Non-blocking, so a FIFO with no reader fails at once (ENXIO) and one with a reader is refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    std::string problem;
    struct stat info {};
    if (fd < 0) {
        problem = errno == ENXIO ? Describe(Problem::NotRegular, 0) : std::strerror(errno);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = Describe(Problem::NotRegular, 0);
    } else if (!WriteAll(fd, text)) {
        problem = std::strerror(errno);
    }
    // Closes whatever was opened, but an earlier problem keeps its message, as it is the cause.
    if (fd >= 0 && ::close(fd) != 0 && problem.empty()) {
        problem = std::strerror(errno);
    }
    if (why) {
        *why = problem;
    }
    return problem.empty() && Written(path);
}

// Goes by the name alone, whichever process made the file. Call it while nothing is being written
// in the folder, or a write in progress loses its temporary and fails at the rename.
void TextFile::RemoveLeftovers(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (IsTemporaryName(entry.path().filename().string()) && entry.is_regular_file(ec)) {
            fs::remove(entry.path(), ec);
        }
    }
}

bool TextFile::ReadStore(const fs::path& path, const std::string& what, const std::string& fallback,
                         StoreAccess* access, std::string* text) {
    Problem problem = Problem::None;
    if (Read(path, text, kStoreLimit, &problem)) {
        return true;
    }
    // Saved at once, because building the messages below may change errno. It is used for
    // Unreadable only.
    const int error = errno;
    switch (problem) {
        // No warning, and access stays as it was, so a first run can create the file.
        case Problem::Missing: return false;
        case Problem::TooLarge:
            SetAside(path, what, Describe(problem, kStoreLimit), fallback, *access);
            return false;
        case Problem::None:
        case Problem::NotRegular:
        case Problem::Unreadable: break;
    }
    const std::string reason =
        problem == Problem::Unreadable ? std::string(std::strerror(error)) : Describe(problem, kStoreLimit);
    *access = StoreAccess::ReadOnly;
    // The file may hold good data that can't be reached just now, so it is neither moved nor
    // overwritten.
    Log::Warning(what + " " + path.string() + " is unusable (" + reason + "); left it as it is; " + fallback +
                 " and saving nothing to it this run");
    return false;
}

std::vector<fs::path> TextFile::SetAsideCopies(const fs::path& path) {
    std::vector<fs::path> paths;
    for (auto& copy : SortedSetAsideCopies(path)) {
        paths.push_back(std::move(copy.second));
    }
    return paths;
}

void TextFile::SetAside(const fs::path& path, const std::string& what, const std::string& reason,
                        const std::string& fallback, StoreAccess access) {
    const std::string unusable = what + " " + path.string() + " is unusable (" + reason + "); ";
    // A read-only store must not touch the disk, so the file is reported and stays in place.
    if (access == StoreAccess::ReadOnly) {
        Log::Warning(unusable + "left it as it is; " + fallback);
        return;
    }
    const fs::path bad = FreeSetAsideName(path);
    std::error_code ec;
    fs::rename(path, bad, ec);
    const bool moved = !ec;
    if (moved) {
        const auto copies = SetAsideCopies(path);
        // Copies come oldest first, so the front ones go: with 5 copies and 3 to keep, i = 0 and 1
        // are removed. Adding on the left avoids an unsigned wrap when there are fewer copies than
        // that.
        for (size_t i = 0; i + kSetAsideKept < copies.size(); ++i) {
            fs::remove(copies[i], ec);
        }
    }
    Log::Warning(unusable + (moved ? "moved it to " + bad.string() : "it could not be moved aside") + "; " +
                 fallback);
}
