#pragma once

#include "platform/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Text assets by name ("Levels/7" is assets/Levels/7.json), confined to the asset root.
class Assets {
public:
    Assets() = default;
    explicit Assets(std::filesystem::path folder) : root(std::move(folder)) {}

    // Where an installation keeps the assets, from its prefix.
    static constexpr const char* kInstalledAssets = "share/velna-torvik/assets";

    // An override (--assets or VELNA_ASSETS) wins; then "assets" beside the executable; then the
    // installed assets of the prefix the executable's directory is in; then the source tree.
    static std::filesystem::path FindRoot(const std::filesystem::path& executableDir,
                                          const std::string& overrideDir);
    // Relative names of plain path parts only: no absolute paths, no "." or "..", no backslashes.
    static bool IsSafeName(const std::string& name);

    const std::filesystem::path& Root() const { return root; }
    // Serves a name from a file the user named (the simulation's --level-file) instead of the root.
    void MapFile(const std::string& name, std::filesystem::path file) { mapped[name] = std::move(file); }
    // The file a name resolves to, for messages; empty when the name is unsafe or nothing matches. A
    // folder or a device of that name matches too, so reading it says what it is.
    std::filesystem::path PathOf(const std::string& name) const;
    // The asset's text; nullopt with the path and the reason in `error`, also for a file over `limit` bytes.
    std::optional<std::string> LoadText(const std::string& name, std::string* error,
                                        std::uintmax_t limit = TextFile::kAnyLimit) const;
    // Names ("Localization/Menu") of the text assets directly inside a folder, sorted; an entry that only
    // looks like one (a folder "menu.csv") is listed too, so reading it says what is wrong.
    std::vector<std::string> List(const std::string& folder) const;

private:
    std::filesystem::path root;
    std::map<std::string, std::filesystem::path> mapped;
};
