#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/NotificationScheduler.h"

// Schedules the three reminders afresh each time its scene begins, so they always fall 1, 2 and 3
// days after the latest start.
class NotificationExample : public Component {
public:
    void OnBegin() override;

    static const std::vector<NotificationScheduler::Reminder>& Reminders();
};
