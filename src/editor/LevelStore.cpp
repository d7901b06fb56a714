/*
 * Keeps levels as JSON files in one folder, under names the player chooses. A name passes Checked
 * before a file is touched under it, and the new name in Rename or Duplicate also passes Free,
 * which refuses one in use. Rename, Duplicate, Remove and Export load the source level first, so
 * they act only on files that hold a level. Save, Duplicate and Export all write through Write.
 */
#include "editor/LevelStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "platform/PlainText.h"
#include "platform/TextFile.h"

namespace {
constexpr std::string_view kExtension = ".json";
// Characters some file system refuses in a name or reads as a path.
constexpr std::string_view kForbidden = "/\\:*?\"<>|";

// A name goes into the records file and every snapshot, which hold UTF-8 text only.
bool IsUtf8(const std::string& text) {
    try {
        // dump throws type_error on bytes that are not valid UTF-8, so the text it makes is
        // dropped and only its success counts.
        static_cast<void>(nlohmann::json(text).dump());
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

std::string Quoted(const std::string& name) {
    // A message may quote a name that was just refused, control characters included.
    return "\"" + PlainText::Printable(name) + "\"";
}
}  // namespace

std::string LevelStore::NameProblem(const std::string& name) {
    // This must come first: front and back below need at least one character.
    if (name.empty()) {
        return "a level needs a name";
    }
    // The limit counts bytes, not letters: 25 letters of two bytes each make 50 and are refused.
    if (name.size() > kMaxNameBytes) {
        return "a level name may be at most " + std::to_string(kMaxNameBytes) + " bytes long";
    }
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII letters are negative and would pass for
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (control || name.find_first_of(kForbidden) != std::string::npos) {
        return "a level name may not hold control characters or any of " + std::string(kForbidden);
    }
    if (name.front() == '.' || name.front() == ' ' || name.back() == '.' || name.back() == ' ') {
        return "a level name may not start or end with a dot or a space";
    }
    if (!IsUtf8(name)) {
        return "a level name must be UTF-8 text";
    }
    return "";
}

std::string LevelStore::FirstFree(const std::vector<std::string>& taken,
                                  const std::function<std::string(int)>& numbered) {
    // Gaps are filled first: with "Level 1" and "Level 3" taken, the result is "Level 2". The loop
    // ends only if `numbered` gives a new name for each number.
    for (int n = 1;; ++n) {
        std::string name = numbered(n);
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            return name;
        }
    }
}

std::vector<std::string> LevelStore::List() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& path = entry.path();
        const std::string name = path.stem().string();
        // Names that Checked would refuse are left out, so a listed level can be asked for by its
        // name.
        if (path.extension() == kExtension && entry.is_regular_file(ec) && NameProblem(name).empty()) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified. The sort compares characters, so "Level 10" comes before
    // "Level 2".
    std::sort(names.begin(), names.end());
    return names;
}

bool LevelStore::Save(const std::string& name, const EditorBoard& board, std::string* error) const {
    const auto path = Checked(name, error);
    if (!path) {
        return false;
    }
    const std::vector<LevelFault> faults = board.Faults();
    // Only the first fault is reported, and a level already stored under the name stays untouched.
    if (!faults.empty()) {
        *error = "the level cannot be played: " + std::string(faults.front().english);
        return false;
    }
    return Write(*path, board, error);
}

std::optional<EditorBoard> LevelStore::Load(const std::string& name, std::string* error) const {
    const auto path = Checked(name, error);
    if (!path) {
        return std::nullopt;
    }
    std::string why;
    auto board = EditorBoard::FromFile(*path, &why);
    if (!board) {
        *error = "level " + Quoted(name) + ": " + why;
    }
    return board;
}

bool LevelStore::Rename(const std::string& from, const std::string& to, std::string* error) const {
    const auto source = Checked(from, error);
    if (!source || !Load(from, error)) {
        return false;
    }
    // rename can replace an existing file without a word, so the target must be free. Renaming a
    // level to its own name is refused for the same reason.
    const auto target = Free(to, error);
    if (!target) {
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(*source, *target, ec);
    if (ec) {
        *error = "level " + Quoted(from) + " could not be renamed: " + ec.message();
    }
    return !ec;
}

bool LevelStore::Duplicate(const std::string& from, const std::string& to, std::string* error) const {
    const auto board = Load(from, error);
    if (!board) {
        return false;
    }
    const auto target = Free(to, error);
    // The copy is written afresh from the board, so it holds the cells and theme but no other
    // members the source file had.
    return target && Write(*target, *board, error);
}

bool LevelStore::Remove(const std::string& name, std::string* error) const {
    const auto path = Checked(name, error);
    if (!path || !Load(name, error)) {
        return false;  // only a level file of ours is removed, never a folder or a device
    }
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    if (ec) {
        *error = "level " + Quoted(name) + " could not be deleted: " + ec.message();
    }
    return !ec;
}

bool LevelStore::Export(const std::string& name, const std::filesystem::path& to, std::string* error) const {
    const auto board = Load(name, error);
    // `to` is the caller's path and passes neither Checked nor Free, so a regular file already
    // there is replaced.
    return board && Write(to, *board, error);
}

std::optional<std::filesystem::path> LevelStore::Checked(const std::string& name, std::string* error) const {
    const std::string problem = NameProblem(name);
    if (!problem.empty()) {
        *error = Quoted(name) + ": " + problem;
        return std::nullopt;
    }
    return PathOf(name);
}

std::optional<std::filesystem::path> LevelStore::Free(const std::string& name, std::string* error) const {
    auto path = Checked(name, error);
    std::error_code ec;
    // symlink_status does not follow links, so even a link to nothing counts as taken. A path
    // whose state cannot be read does too.
    if (path && std::filesystem::symlink_status(*path, ec).type() != std::filesystem::file_type::not_found) {
        *error = "a level named " + Quoted(name) + " exists already";
        return std::nullopt;
    }
    return path;
}

bool LevelStore::Write(const std::filesystem::path& path, const EditorBoard& board,
                       std::string* error) const {
    std::error_code ec;
    // Here links are followed: one to a regular file may be written, while a folder or device is
    // refused.
    const auto type = std::filesystem::status(path, ec).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
        *error = PlainText::Printable(path.string()) + " is " +
                 TextFile::Describe(TextFile::Problem::NotRegular, 0);
        return false;
    }
    // The error code is not looked at, because a folder that could not be made shows as a failed
    // write just below.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!TextFile::WriteAtomically(path, board.FileText())) {
        *error = PlainText::Printable(path.string()) + " could not be written";
        return false;
    }
    return true;
}
