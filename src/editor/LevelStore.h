#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorBoard.h"

// The player's own levels: `levels/NAME.json` in the data folder, each a level file. Every method that
// can fail says why in `error`, in a sentence fit to show.
class LevelStore {
public:
    static constexpr size_t kMaxNameBytes = 48;

    explicit LevelStore(const std::filesystem::path& dataFolder) : folder(dataFolder / "levels") {}

    // Why a player's name cannot name a level file; empty when it can. A name never leaves the folder.
    static std::string NameProblem(const std::string& name);

    // The first of `numbered(1)`, `numbered(2)`, … that is not taken.
    static std::string FirstFree(const std::vector<std::string>& taken,
                                 const std::function<std::string(int)>& numbered);

    // The names of the stored levels, in order.
    std::vector<std::string> List() const;
    // Only a board without faults is kept; it replaces a level of the same name.
    bool Save(const std::string& name, const EditorBoard& board, std::string* error) const;
    std::optional<EditorBoard> Load(const std::string& name, std::string* error) const;
    // Neither replaces a level that exists under the new name.
    bool Rename(const std::string& from, const std::string& to, std::string* error) const;
    bool Duplicate(const std::string& from, const std::string& to, std::string* error) const;
    bool Remove(const std::string& name, std::string* error) const;
    // The level's file, for a player to keep or send elsewhere.
    bool Export(const std::string& name, const std::filesystem::path& to, std::string* error) const;

    std::filesystem::path PathOf(const std::string& name) const { return folder / (name + ".json"); }

private:
    // The path of a valid name; nullopt with the reason otherwise.
    std::optional<std::filesystem::path> Checked(const std::string& name, std::string* error) const;
    std::optional<std::filesystem::path> Free(const std::string& name, std::string* error) const;
    bool Write(const std::filesystem::path& path, const EditorBoard& board, std::string* error) const;

    std::filesystem::path folder;
};
