/*
 * Takes the delivered reminders as it begins, then either copies the last one into the labels or
 * deactivates its own object.
 */
#include "ui/ReminderBanner.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void ReminderBanner::OnBegin() {
    std::vector<NotificationScheduler::Delivered> delivered;
    // Without a notification service the list stays empty, and the banner hides just the same.
    if (NotificationScheduler* notifications = GetEngine().GetNotifications()) {
        delivered = notifications->TakeDelivered();
    }
    if (delivered.empty()) {
        Dismiss();
        return;
    }
    // Older ones said much the same; the latest speaks for them.
    const NotificationScheduler::Delivered& latest = delivered.back();
    if (Text* title = TitleText.Get()) {
        title->text = latest.title;
    }
    if (Text* body = BodyText.Get()) {
        body->text = latest.text;
    }
}

void ReminderBanner::Dismiss() {
    Object().SetActive(false);
}
