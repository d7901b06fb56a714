/*
 * Keeps reminders in a list that outlives the run when a data directory is given: the constructor
 * loads the file, and `CancelAll` and `Schedule` rewrite it whole. Nothing fires while the program
 * runs; a reminder counts as delivered when a later start finds its due time reached, and
 * `TakeDelivered` then hands it out.
 */
#include "services/OfflineNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Log.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "reminders.json";

bool IsEntry(const nlohmann::json& value) {
    // `contains` comes before each `[]`, because reading a missing key of a const object is
    // undefined. A due time of 12.5 is refused.
    return value.is_object() && value.contains("due") && value["due"].is_number_integer() &&
           value.contains("title") && value["title"].is_string() && value.contains("text") &&
           value["text"].is_string();
}
}  // namespace

OfflineNotifications::OfflineNotifications(std::optional<fs::path> dataDir, Clock now,
                                           StoreAccess storeAccess)
    : access(storeAccess), clock(std::move(now)) {
    if (dataDir) {
        file = *dataDir / kFileName;
        Load();
    }
}

OfflineNotifications::Clock OfflineNotifications::SystemClock() {
    return [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    };
}

void OfflineNotifications::CancelAll() {
    pending.clear();
    Save();
}

void OfflineNotifications::Schedule(const Reminder& reminder) {
    // A negative delay counts as 0. With the clock at 1000, a delay of 86400 gives a due time of
    // 87400.
    const auto delay = static_cast<std::int64_t>(std::llround(std::max(reminder.delaySeconds, 0.0)));
    pending.push_back({clock() + delay, reminder.title, reminder.text});
    Save();
}

std::vector<NotificationScheduler::Delivered> OfflineNotifications::TakeDelivered() {
    return std::exchange(delivered, {});
}

void OfflineNotifications::Load() {
    auto parsed = TextFile::LoadStore(*file, "reminders file", "starting without reminders", &access, &Parse);
    if (!parsed) {
        return;
    }
    const std::int64_t now = clock();
    for (Delivered& reminder : *parsed) {
        (reminder.due <= now ? delivered : pending).push_back(std::move(reminder));
    }
    // Oldest first; reminders due at the same second keep their order in the file.
    std::stable_sort(delivered.begin(), delivered.end(),
                     [](const Delivered& a, const Delivered& b) { return a.due < b.due; });
    // `Save` writes `pending` alone, so a successful write takes the delivered ones out of the
    // file and the next start does not deliver them again.
    if (!delivered.empty()) {
        Save();
    }
}

void OfflineNotifications::Save() const {
    if (file && access == StoreAccess::ReadWrite && !TextFile::WriteAtomically(*file, Serialize(pending))) {
        Log::Warning("could not save reminders to " + file->string());
    }
}

std::optional<std::vector<NotificationScheduler::Delivered>> OfflineNotifications::Parse(
    const std::string& text, std::string* error) {
    // The last argument makes malformed text give a discarded value instead of an exception.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        *error = "not a JSON array";
        return std::nullopt;
    }
    std::vector<Delivered> parsed;
    for (const auto& value : doc) {
        // One bad entry rejects the whole text, including the entries already parsed.
        if (!IsEntry(value)) {
            *error = "an entry is not an object with a due time, a title and a text";
            return std::nullopt;
        }
        parsed.push_back({value["due"].get<std::int64_t>(), value["title"].get<std::string>(),
                          value["text"].get<std::string>()});
    }
    return parsed;
}

std::string OfflineNotifications::Serialize(const std::vector<Delivered>& reminders) {
    nlohmann::json doc = nlohmann::json::array();
    for (const Delivered& reminder : reminders) {
        doc.push_back({{"due", reminder.due}, {"title", reminder.title}, {"text", reminder.text}});
    }
    return doc.dump(2) + "\n";
}
