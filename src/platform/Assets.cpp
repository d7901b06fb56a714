/*
 * Chooses the asset root and translates between asset names and files below it. PathOf looks for a
 * mapped file first, then checks the name and tries the known extensions under the root. LoadText
 * builds on it and words the reason for a failure, while List goes the other way, from the files
 * of a folder to names in the form LoadText takes.
 */
#include "platform/Assets.h"

#include "platform/PlainText.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {
// The order is a precedence: with both 7.json and 7.csv present, PathOf returns the .json file.
constexpr std::array<const char*, 3> kExtensions{".json", ".csv", ".txt"};

bool IsTextExtension(const fs::path& p) {
    return std::any_of(kExtensions.begin(), kExtensions.end(),
                       [&](const char* ext) { return p.extension() == ext; });
}
}  // namespace

fs::path Assets::FindRoot(const fs::path& executableDir, const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        return overrideDir;
    }
    if (const char* env = std::getenv("VELNA_ASSETS"); env && *env) {
        return env;
    }
    // With an error code, is_directory answers false for a path it cannot examine instead of
    // throwing, so the search goes on.
    std::error_code ec;
    if (const fs::path beside = executableDir / "assets"; fs::is_directory(beside, ec)) {
        return beside;
    }
    // bin/ and share/ of one installation prefix
    if (const fs::path installed = executableDir.parent_path() / kInstalledAssets;
        fs::is_directory(installed, ec)) {
        return installed;
    }
#ifdef VELNA_SOURCE_ASSETS
    // Neither fallback is tested for existence; a missing folder shows only when an asset is
    // looked up.
    return VELNA_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

bool Assets::IsSafeName(const std::string& name) {
    // A leading slash must be refused because joining an absolute path to the root with `/` would
    // replace the root.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    for (const auto& part : fs::path(name)) {
        // A trailing slash yields an empty last part, so "Levels/" is refused just as
        // "Levels/../x" is.
        if (part == ".." || part == "." || part.empty()) {
            return false;
        }
    }
    return true;
}

fs::path Assets::PathOf(const std::string& name) const {
    // Looked up before the name check, so a mapped name need not be a plain relative one.
    if (const auto it = mapped.find(name); it != mapped.end()) {
        return it->second;
    }
    if (!IsSafeName(name)) {
        return {};
    }
    std::error_code ec;
    for (const char* ext : kExtensions) {
        fs::path candidate = root / name;
        // Appends to the file name as it stands: "v1.2" becomes "v1.2.json", where replacing the
        // extension would give "v1.json".
        candidate += ext;
        if (fs::exists(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

std::optional<std::string> Assets::LoadText(const std::string& name, std::string* error,
                                            std::uintmax_t limit) const {
    // Tested here as well as in PathOf, whose empty result cannot tell a refused name from a
    // missing file.
    if (!mapped.contains(name) && !IsSafeName(name)) {
        *error = "asset name \"" + PlainText::Printable(name) + "\" is not a plain relative name";
        return std::nullopt;
    }
    const fs::path path = PathOf(name);
    if (path.empty()) {
        *error = (root / name).string() + ".json: no such file";
        return std::nullopt;
    }
    std::string text;
    TextFile::Problem problem = TextFile::Problem::None;
    if (!TextFile::Read(path, &text, limit, &problem)) {
        *error = path.string() + ": " + TextFile::Describe(problem, limit);
        return std::nullopt;
    }
    return text;
}

std::vector<std::string> Assets::List(const std::string& folder) const {
    std::vector<std::string> names;
    if (!IsSafeName(folder)) {
        return names;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
        if (IsTextExtension(entry.path())) {
            names.push_back(folder + "/" + entry.path().stem().string());
        }
    }
    // The sort has to come first, as unique drops only equal neighbours.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());  // "7.json" and "7.txt" are one name
    return names;
}
