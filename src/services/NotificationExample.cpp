/*
 * Replaces whatever is scheduled with a fixed list of texts. `Reminders` builds that list once, on
 * the first call, and `OnBegin` hands it to the engine's scheduler, doing nothing when there is
 * none.
 */
#include "services/NotificationExample.h"

#include "platform/Engine.h"

namespace {
constexpr double kDay = 24 * 60 * 60;
constexpr Color kSmallIconColor{0, 0.6f, 1, 1};
constexpr const char* kTitle = "Velna Torvik 3D";

NotificationScheduler::Reminder Reminder(double days, const char* text) {
    // The delay is in seconds, so 3 days become 3 * 86400 = 259200.
    return {kTitle, text, days * kDay, kSmallIconColor, NotificationScheduler::SmallIcon::Message, {}};
}
}  // namespace

const std::vector<NotificationScheduler::Reminder>& NotificationExample::Reminders() {
    // Their own words, as the notification shows them.
    static const std::vector<NotificationScheduler::Reminder> kReminders{
        Reminder(1, "Ready for the challenge? Try to get 3 stars on the next level!"),
        Reminder(2, "Keep the winning streak - open more levels to become a Torvik master!"),
        Reminder(
            3, "Cannot open the next level ;)? Pick the hourglass to get more time and beat the opponents!"),
    };
    return kReminders;
}

void NotificationExample::OnBegin() {
    NotificationScheduler* notifications = GetEngine().GetNotifications();
    if (!notifications) {
        return;
    }
    // Comes before the loop: cancelling afterwards would drop the reminders just added.
    notifications->CancelAll();
    for (const NotificationScheduler::Reminder& reminder : Reminders()) {
        notifications->Schedule(reminder);
    }
}
