#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/TextFile.h"

// Each won level's best score (the stars' points included) and best stars, kept in records.json in the
// user data directory. A record only ever rises; every change is written through atomically, merged with
// what is on disk then, so no other writer's better record is lost. A corrupt file is set aside as
// records.json.bad-<time> and play goes on with no records.
class LevelRecords {
public:
    struct Best {
        int score = 0;
        int stars = 0;
        bool operator==(const Best&) const = default;
    };

    LevelRecords() = default;  // in memory only
    // Read-only: read from the folder, changes kept in memory.
    explicit LevelRecords(const std::filesystem::path& dataDir, StoreAccess access = StoreAccess::ReadWrite);

    // Keeps the better score and the more stars, each on its own; false when nothing rose.
    bool Record(int level, int score, int stars);
    // Zeros for a level never won.
    Best For(int level) const;
    const std::map<int, Best>& All() const { return best; }

    // The records of the game in play: in memory until the host opens a data directory.
    static LevelRecords& Current();
    static void Use(std::optional<std::filesystem::path> dataDir,
                    StoreAccess access = StoreAccess::ReadWrite);

    // Keeps the better of each; false when neither rose.
    static bool Raise(Best& entry, const Best& reached);

    static std::optional<std::map<int, Best>> Parse(const std::string& text, std::string* error);
    static std::string Serialize(const std::map<int, Best>& records);

private:
    void Load();
    // Writes the records, with every better one on disk (another writer's) taken in first.
    void Save();

    std::optional<std::filesystem::path> file;
    StoreAccess access = StoreAccess::ReadWrite;
    std::map<int, Best> best;
};
