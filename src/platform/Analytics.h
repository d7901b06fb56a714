#pragma once

#include <functional>
#include <string>

// The analytics SDK: a dependency check before use and named events without parameters.
class Analytics {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing };
    using CheckDone = std::function<void(DependencyStatus)>;

    // The application object the SDK hands out once its dependencies are there.
    struct App {
        std::string name;
    };

    virtual ~Analytics() = default;
    // The continuation runs on the main thread, before the call returns or later.
    virtual void CheckAndFixDependencies(CheckDone onDone) = 0;
    virtual const App* DefaultInstance() const = 0;
    virtual void LogEvent(const std::string& name) = 0;

    // What every part of the game does to log an event: send it, when there is a service, and echo it
    // to the debug log.
    static void Send(Analytics* service, const std::string& name);
    static const char* StatusName(DependencyStatus status);
};
