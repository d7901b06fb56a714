/*
 * Keeps integer preferences in memory and mirrors them to a JSON file. Construction loads the
 * file; each SetInt then rewrites the whole store, and a failed write costs only a warning, as the
 * new value stays in memory. Without a file nothing is written.
 */
#include "platform/Prefs.h"

#include "platform/Log.h"
#include "platform/TextFile.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <limits>

namespace fs = std::filesystem;

Prefs::Prefs(fs::path path, StoreAccess storeAccess) : file(std::move(path)), access(storeAccess) {
    Load();
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    values[key] = value;
    if (file && !Save()) {
        Log::Warning("could not save preferences to " + file->string());
    }
}

fs::path Prefs::DefaultDataDir() {
    // An empty variable counts as unset; with no HOME either, the path is relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return fs::path(xdg) / "velna-torvik";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "velna-torvik";
}

namespace {
bool IsInt(const nlohmann::json& value) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {  // reading a huge unsigned value as signed would wrap it into range
        // For example 18446744073709551615 would read as -1 when signed and pass the range check
        // below.
        return value.get<uint64_t>() <= static_cast<uint64_t>(kMax);
    }
    return value.is_number_integer() && value.get<int64_t>() >= kMin && value.get<int64_t>() <= kMax;
}
}  // namespace

std::optional<std::map<std::string, int>> Prefs::Parse(const std::string& text, std::string* error) {
    // The false turns off exceptions: malformed text yields a discarded value instead.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, int> parsed;
    for (const auto& [key, value] : doc.items()) {
        // One bad value rejects the whole text, so callers never get a partial map; error must
        // point to a string.
        if (!IsInt(value)) {
            *error = "value of \"" + key + "\" is not a 32-bit integer";
            return std::nullopt;
        }
        parsed[key] = value.get<int>();
    }
    return parsed;
}

std::string Prefs::Serialize(const std::map<std::string, int>& values) {
    return nlohmann::json(values).dump(2) + "\n";
}

void Prefs::Load() {
    if (auto parsed = TextFile::LoadStore(*file, "preferences file", "using defaults", &access, &Parse)) {
        values = std::move(*parsed);
    }
}

bool Prefs::Save() const {
    // Read-only access counts as success, so SetInt changes memory only and logs no warning.
    return access == StoreAccess::ReadOnly || TextFile::WriteAtomically(*file, Serialize(values));
}
