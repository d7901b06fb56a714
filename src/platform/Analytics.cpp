/*
 * Passes event names to an optional service and the log, and names dependency statuses for
 * messages.
 */
#include "platform/Analytics.h"

#include "platform/Log.h"

void Analytics::Send(Analytics* service, const std::string& name) {
    if (service) {
        service->LogEvent(name);
    }
    // Runs without a service too, so the log shows the event even where nothing is sent.
    Log::Info("LogEvent = > " + name);
}

const char* Analytics::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    }
    return "Unknown";
}
