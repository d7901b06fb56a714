#pragma once

#include <string>

// The analytics SDK: named events without parameters.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual bool CheckDependencies() = 0;
    virtual void LogEvent(const std::string& name) = 0;
};
