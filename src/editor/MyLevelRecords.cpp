/*
 * Keeps a map from level name to best score and stars, and mirrors it to one JSON file when it has
 * a path. The constructor fills the map through Parse; Record, Rename and Forget change it and
 * then call Save, which writes the whole map as Serialize renders it. Without a path, or with
 * read-only access, changes stay in memory.
 */
#include "editor/MyLevelRecords.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "editor/LevelStore.h"
#include "platform/Log.h"
#include "platform/PlainText.h"
#include "platform/PlayState.h"

namespace fs = std::filesystem;

namespace {
// The range is tested on 64 bits before the later narrowing to int. An unsigned number above the
// int64 range turns negative here and is refused too, and 3.0 fails because JSON holds it as a
// float.
bool IsCount(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<int64_t>() >= 0 &&
           value.get<int64_t>() <= std::numeric_limits<int>::max();
}

bool Keepable(const std::string& name) {
    return LevelStore::NameProblem(name).empty();
}
}  // namespace

MyLevelRecords::MyLevelRecords(const fs::path& dataDir, StoreAccess storeAccess)
    : file(dataDir / kFileName), access(storeAccess) {
    if (auto parsed =
            TextFile::LoadStore(*file, "my levels' records file", "starting without them", &access, &Parse)) {
        best = std::move(*parsed);
    }
}

MyLevelRecords& MyLevelRecords::Current() {
    return PlayState::Current().Get<MyLevelRecords>();
}

void MyLevelRecords::Use(std::optional<fs::path> dataDir, StoreAccess access) {
    // Replaces the whole object, so records held for the previous folder do not leak into the new
    // one.
    Current() = dataDir ? MyLevelRecords(*dataDir, access) : MyLevelRecords();
}

bool MyLevelRecords::Record(const std::string& name, int score, int stars) {
    // Works on a copy, so a refused name or an unbeaten score leaves no entry behind in the map.
    Best entry = For(name);
    if (!Keepable(name) || !LevelRecords::Raise(entry, {score, stars})) {
        return false;
    }
    best[name] = entry;
    Save();
    return true;
}

MyLevelRecords::Best MyLevelRecords::For(const std::string& name) const {
    const auto it = best.find(name);
    return it == best.end() ? Best{} : it->second;
}

void MyLevelRecords::Rename(const std::string& from, const std::string& to) {
    const auto it = best.find(from);
    // With equal names the assignment below would change nothing and the erase would then drop the
    // record.
    if (it == best.end() || from == to || !Keepable(to)) {
        return;
    }
    // A record already held under the new name is overwritten. Inserting into a map leaves `it`
    // usable.
    best[to] = it->second;
    best.erase(from);
    Save();
}

void MyLevelRecords::Forget(const std::string& name) {
    if (best.erase(name) > 0) {
        Save();
    }
}

void MyLevelRecords::Save() const {
    if (!file || access != StoreAccess::ReadWrite) {
        return;
    }
    // A failed write keeps the map as it is, so the next change writes these records again.
    if (!TextFile::WriteAtomically(*file, Serialize(best))) {
        Log::Warning("could not save my levels' records to " + file->string());
    }
}

std::optional<std::map<std::string, MyLevelRecords::Best>> MyLevelRecords::Parse(const std::string& text,
                                                                                 std::string* error) {
    // With exceptions turned off, bad syntax comes back as a discarded value.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, Best> parsed;
    for (const auto& [name, value] : doc.items()) {
        // The object test must come before value(), which throws on other types. A missing key
        // yields null and fails IsCount, and one bad entry refuses the whole text.
        if (!Keepable(name) || !value.is_object() || !IsCount(value.value("score", nlohmann::json())) ||
            !IsCount(value.value("stars", nlohmann::json()))) {
            *error =
                "entry \"" + PlainText::Printable(name) + "\" is not a level name with a score and stars";
            return std::nullopt;
        }
        parsed[name] = {value["score"].get<int>(), value["stars"].get<int>()};
    }
    return parsed;
}

std::string MyLevelRecords::Serialize(const std::map<std::string, Best>& records) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, entry] : records) {
        doc[name] = {{"score", entry.score}, {"stars", entry.stars}};
    }
    return doc.dump(2) + "\n";
}
