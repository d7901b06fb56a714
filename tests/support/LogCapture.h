/*
 * Swaps the log's sink for one that appends each message to `lines`, and puts the earlier sink
 * back on destruction, so nested captures must end in reverse order.
 */
#pragma once

#include "platform/Log.h"

#include <algorithm>
#include <string>
#include <vector>

// Silences and keeps the debug log while a test runs.
class LogCapture {
public:
    LogCapture() : previous(Log::SetSink([this](Log::Level, const std::string& m) { lines.push_back(m); })) {}
    ~LogCapture() { Log::SetSink(previous); }
    // The sink holds `this`, so the object must stay in place.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(const std::string& part) const {
        return std::ranges::any_of(lines, [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::vector<std::string> lines;

private:
    Log::Sink previous;
};
