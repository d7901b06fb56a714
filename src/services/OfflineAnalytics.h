#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Analytics.h"

// Analytics without a network: each event is appended to events.jsonl in the data directory (name and
// time, nothing else) and kept in memory for the simulation's report. When the file takes no more (not
// a regular file, a full disk) the run says so once and keeps its events in memory. Nothing is missing
// offline, so the dependency check answers at once.
class OfflineAnalytics : public Analytics {
public:
    explicit OfflineAnalytics(std::optional<std::filesystem::path> folder) : dataDir(std::move(folder)) {}

    void CheckAndFixDependencies(CheckDone onDone) override;
    const App* DefaultInstance() const override { return &app; }
    void LogEvent(const std::string& name) override;
    const std::vector<std::string>& Events() const { return events; }

private:
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::string> events;
    App app{"[DEFAULT]"};
};
