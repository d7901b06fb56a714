/*
 * Records each event in memory and, while a data directory is set, as one JSON object per line
 * with its time in milliseconds.
 */
#include "services/OfflineAnalytics.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/TextFile.h"

void OfflineAnalytics::CheckAndFixDependencies(CheckDone onDone) {
    if (onDone) {
        onDone(DependencyStatus::Available);
    }
}

void OfflineAnalytics::LogEvent(const std::string& name) {
    events.push_back(name);
    if (!dataDir) {
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const nlohmann::json line{{"name", name},
                              {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()}};
    const std::filesystem::path file = *dataDir / "events.jsonl";
    // A failed append clears `dataDir`, so later calls return early, after the event has been
    // added to `events`.
    if (std::string why; !TextFile::Append(file, line.dump() + "\n", &why)) {
        Log::Warning("could not add the event to " + file.string() + " (" + why +
                     "); the events of this run stay in memory");
        dataDir.reset();  // said once
    }
}
