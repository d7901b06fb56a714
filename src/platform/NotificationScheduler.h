#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"

// Local reminder notifications of this application.
class NotificationScheduler {
public:
    enum class SmallIcon { Default, Message };

    struct Reminder {
        std::string title;
        std::string text;
        double delaySeconds = 0;
        Color smallIconColor{1, 1, 1, 1};
        SmallIcon smallIcon = SmallIcon::Default;
        std::string largeIcon;  // empty: the application's icon
    };

    // A reminder as it fell due: when, and what it said.
    struct Delivered {
        std::int64_t due = 0;  // Unix seconds
        std::string title;
        std::string text;
    };

    virtual ~NotificationScheduler() = default;
    virtual void CancelAll() = 0;
    virtual void Schedule(const Reminder& reminder) = 0;
    // The reminders that fell due while the game was away, oldest first; each is handed out once.
    virtual std::vector<Delivered> TakeDelivered() = 0;
};
