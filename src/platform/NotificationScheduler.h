#pragma once

#include <string>

// Local reminder notifications.
class NotificationScheduler {
public:
    struct Reminder {
        std::string title;
        std::string text;
        double dueInSeconds = 0;
    };

    virtual ~NotificationScheduler() = default;
    virtual void CancelAll() = 0;
    virtual void Schedule(const Reminder& reminder) = 0;
};
