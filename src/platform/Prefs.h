#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/TextFile.h"

// Integer key/value store with defaults. File-backed stores write every change through at once, atomically,
// so a crash never leaves a half-written file. A corrupt file is set aside and the game runs on defaults;
// one the game cannot open, or no regular file, is left alone and nothing is written to it.
class Prefs {
public:
    Prefs() = default;  // in memory only
    // Read-only: read from the file, changes kept in memory.
    explicit Prefs(std::filesystem::path file, StoreAccess access = StoreAccess::ReadWrite);

    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return values.contains(key); }
    const std::map<std::string, int>& All() const { return values; }
    const std::optional<std::filesystem::path>& File() const { return file; }

    // $XDG_DATA_HOME/velna-torvik, else ~/.local/share/velna-torvik.
    static std::filesystem::path DefaultDataDir();
    // Parses the store's text; nullopt with a reason when it is not an object of integers.
    static std::optional<std::map<std::string, int>> Parse(const std::string& text, std::string* error);
    static std::string Serialize(const std::map<std::string, int>& values);

private:
    void Load();
    bool Save() const;

    std::optional<std::filesystem::path> file;
    StoreAccess access = StoreAccess::ReadWrite;
    std::map<std::string, int> values;
};
