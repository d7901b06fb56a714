/*
 * Keeps the best score and stars of each level in a map and mirrors it to a JSON file when a
 * folder is given. Record raises an entry through Raise and saves only if something rose; Save
 * uses the same Raise to merge in what the file holds before writing everything back. Parse and
 * Serialize are the two directions of the file format, and Load fills the map once, on
 * construction.
 */
#include "ui/LevelRecords.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/PlayState.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "records.json";

// The upper bound matters because Parse reads the value as an int afterwards.
bool IsCount(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<int64_t>() >= 0 &&
           value.get<int64_t>() <= std::numeric_limits<int>::max();
}

std::optional<int> LevelOf(const std::string& key) {
    // At most six digits, so std::stoi cannot overflow and throw. "12" gives 12, while "-3" and
    // "1234567" give nothing.
    if (key.empty() || key.size() > 6 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(key);
}
}  // namespace

LevelRecords::LevelRecords(const fs::path& dataDir, StoreAccess storeAccess)
    : file(dataDir / kFileName), access(storeAccess) {
    Load();
}

LevelRecords& LevelRecords::Current() {
    return PlayState::Current().Get<LevelRecords>();
}

void LevelRecords::Use(std::optional<fs::path> dataDir, StoreAccess access) {
    // The whole object is replaced, so records held until now are dropped, not carried over into
    // the new folder.
    Current() = dataDir ? LevelRecords(*dataDir, access) : LevelRecords();
}

bool LevelRecords::Record(int level, int score, int stars) {
    if (level < 1) {
        return false;
    }
    if (!Raise(best[level], {score, stars})) {
        return false;
    }
    if (file && access == StoreAccess::ReadWrite) {
        Save();
    }
    return true;
}

// Score and stars may come from different plays: 500 points with 2 stars, raised by 450 with 3,
// becomes 500 with 3.
bool LevelRecords::Raise(Best& entry, const Best& reached) {
    const Best before = entry;
    entry.score = std::max(entry.score, reached.score);
    entry.stars = std::max(entry.stars, reached.stars);
    return entry != before;
}

void LevelRecords::Save() {
    std::string text;
    std::string error;
    // If the file cannot be read or parsed, the merge is skipped and the records in memory are
    // written alone.
    if (TextFile::Read(*file, &text, TextFile::kStoreLimit)) {
        if (const auto onDisk = Parse(text, &error)) {
            for (const auto& [level, entry] : *onDisk) {
                Raise(best[level], entry);
            }
        }
    }
    // A failed write loses nothing in memory, and the next record that rises writes the full map
    // again.
    if (!TextFile::WriteAtomically(*file, Serialize(best))) {
        Log::Warning("could not save records to " + file->string());
    }
}

LevelRecords::Best LevelRecords::For(int level) const {
    const auto it = best.find(level);
    return it == best.end() ? Best{} : it->second;
}

// All or nothing: one bad entry rejects the whole text. Parsing runs with exceptions off, and a
// missing field comes back as a JSON null, which IsCount turns down.
std::optional<std::map<int, LevelRecords::Best>> LevelRecords::Parse(const std::string& text,
                                                                     std::string* error) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    std::map<int, Best> parsed;
    for (const auto& [key, value] : doc.items()) {
        const auto level = LevelOf(key);
        if (!level || !value.is_object() || !IsCount(value.value("score", nlohmann::json())) ||
            !IsCount(value.value("stars", nlohmann::json()))) {
            *error = "entry \"" + key + "\" is not a level number with a score and stars";
            return std::nullopt;
        }
        parsed[*level] = {value["score"].get<int>(), value["stars"].get<int>()};
    }
    return parsed;
}

std::string LevelRecords::Serialize(const std::map<int, Best>& records) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [level, entry] : records) {
        doc[std::to_string(level)] = {{"score", entry.score}, {"stars", entry.stars}};
    }
    return doc.dump(2) + "\n";
}

void LevelRecords::Load() {
    // The access mode is passed by pointer, and what it holds after the load decides whether
    // Record saves.
    if (auto parsed =
            TextFile::LoadStore(*file, "records file", "starting without records", &access, &Parse)) {
        best = std::move(*parsed);
    }
}
