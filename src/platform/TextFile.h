#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    static bool Append(const std::filesystem::path& path, const std::string& text);

    // Told of every file written, so a host can carry it to lasting storage (a page's IndexedDB).
    using WriteObserver = std::function<void(const std::filesystem::path&)>;
    static void SetWriteObserver(WriteObserver observer);

    // What a small store file holds, read by `parse` (text, error) -> optional value. A missing file
    // holds nothing; one that cannot be read or parsed is moved aside to `<file>.bad-<time>` with a
    // warning that names the store (`what`) and what the game does instead (`fallback`).
    template <class Parse>
    static auto LoadStore(const std::filesystem::path& path, const std::string& what, const std::string& fallback,
                          Parse parse) -> decltype(parse(std::string(), static_cast<std::string*>(nullptr))) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            return std::nullopt;
        }
        std::string text;
        if (!Read(path, &text)) {
            SetAside(path, what, "it could not be read", fallback);
            return std::nullopt;
        }
        std::string error;
        auto parsed = parse(text, &error);
        if (!parsed) {
            SetAside(path, what, error, fallback);
        }
        return parsed;
    }

    // The set-aside copies of a store file, oldest first.
    static std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& path);

private:
    static bool Written(const std::filesystem::path& path);
    static void SetAside(const std::filesystem::path& path, const std::string& what, const std::string& reason,
                         const std::string& fallback);
};
