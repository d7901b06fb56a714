#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Whether a store may change its file. A store left read-only keeps its changes in memory: another copy
// of the game owns the data folder, or the file is one the game must not replace (unreadable, a FIFO).
enum class StoreAccess { ReadWrite, ReadOnly };

// Whole-file reads and crash-safe writes.
class TextFile {
public:
    // The most a file of each kind may hold; a larger one is refused before it is read.
    static constexpr std::uintmax_t kMiB = 1024 * 1024;
    static constexpr std::uintmax_t kLevelLimit = kMiB;
    static constexpr std::uintmax_t kStoreLimit = kMiB;
    static constexpr std::uintmax_t kSheetLimit = 4 * kMiB;
    static constexpr std::uintmax_t kScriptLimit = 16 * kMiB;
    static constexpr std::uintmax_t kAnyLimit = 64 * kMiB;
    // How many set-aside copies of one store file are kept, the newest.
    static constexpr size_t kSetAsideKept = 5;

    // Why a file could not be read.
    enum class Problem { None, Missing, NotRegular, TooLarge, Unreadable };
    static std::string Describe(Problem problem, std::uintmax_t limit);

    // Reads a regular file of at most `limit` bytes whole. Links are followed; a device, a folder or a
    // FIFO is refused without blocking. On failure `problem` (if given) says why.
    static bool Read(const std::filesystem::path& path, std::string* text, std::uintmax_t limit = kAnyLimit,
                     Problem* problem = nullptr);
    // Writes a temporary file of its own beside the target, flushes it and the folder to disk and renames
    // it over the target, so a reader sees the old file or the new one whole, whoever else writes. A
    // symbolic link is written through: its target gets the new contents and the link stays.
    static bool WriteAtomically(const std::filesystem::path& path, const std::string& text);
    // Adds to the end of a regular file (made if missing); anything else is refused without blocking.
    // On failure `why` (if given) says why.
    static bool Append(const std::filesystem::path& path, const std::string& text,
                       std::string* why = nullptr);
    // Removes the temporary files that writes cut short (the game killed) left in `folder`. Only for
    // the one copy of the game that writes there.
    static void RemoveLeftovers(const std::filesystem::path& folder);

    // Told of every file written, so a host can carry it to lasting storage (a page's IndexedDB).
    using WriteObserver = std::function<void(const std::filesystem::path&)>;
    static void SetWriteObserver(WriteObserver observer);

    // What a small store file holds, read by `parse` (text, error) -> optional value. A missing file
    // holds nothing. Corrupt or oversized contents are junk: moved aside to `<file>.bad-<time>` when
    // `access` allows, left in place otherwise. A file that cannot be opened or is no regular file (a
    // FIFO, a device, a folder) is left as it is and `access` turns read-only, so nothing replaces it.
    // Each case warns, naming the store (`what`) and what the game does instead (`fallback`).
    template <class Parse>
    static auto LoadStore(const std::filesystem::path& path, const std::string& what,
                          const std::string& fallback, StoreAccess* access, Parse parse)
        -> decltype(parse(std::string(), static_cast<std::string*>(nullptr))) {
        std::string text;
        if (!ReadStore(path, what, fallback, access, &text)) {
            return std::nullopt;
        }
        std::string error;
        auto parsed = parse(text, &error);
        if (!parsed) {
            SetAside(path, what, error, fallback, *access);
        }
        return parsed;
    }

    // The set-aside copies of a store file, oldest first.
    static std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& path);

private:
    static bool Written(const std::filesystem::path& path);
    // The store's text to parse; false (having dealt with the file) when there is none.
    static bool ReadStore(const std::filesystem::path& path, const std::string& what,
                          const std::string& fallback, StoreAccess* access, std::string* text);
    static void SetAside(const std::filesystem::path& path, const std::string& what,
                         const std::string& reason, const std::string& fallback, StoreAccess access);
};
