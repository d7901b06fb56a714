#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/TextFile.h"
#include "ui/LevelRecords.h"

// The best score and stars of each of the player's own levels, by its name in My levels, kept in
// mylevels-records.json in the data folder apart from the shipped levels' records. A record only ever
// rises; every change is written through atomically. A corrupt file is set aside and play goes on
// with no records.
class MyLevelRecords {
public:
    using Best = LevelRecords::Best;
    static constexpr const char* kFileName = "mylevels-records.json";

    MyLevelRecords() = default;  // in memory only
    explicit MyLevelRecords(const std::filesystem::path& dataDir,
                            StoreAccess access = StoreAccess::ReadWrite);

    // Keeps the better score and the more stars, each on its own; false when nothing rose or the name
    // cannot name a level.
    bool Record(const std::string& name, int score, int stars);
    // Zeros for a level never won.
    Best For(const std::string& name) const;
    const std::map<std::string, Best>& All() const { return best; }
    // A renamed level keeps its record; a deleted one loses it.
    void Rename(const std::string& from, const std::string& to);
    void Forget(const std::string& name);

    // The records of the game in play: in memory until the host opens a data directory.
    static MyLevelRecords& Current();
    static void Use(std::optional<std::filesystem::path> dataDir,
                    StoreAccess access = StoreAccess::ReadWrite);

    static std::optional<std::map<std::string, Best>> Parse(const std::string& text, std::string* error);
    static std::string Serialize(const std::map<std::string, Best>& records);

private:
    void Save() const;

    std::optional<std::filesystem::path> file;
    StoreAccess access = StoreAccess::ReadWrite;
    std::map<std::string, Best> best;
};
