/*
 * Reads any bytes as saved reminders and checks that the result and the error exclude each other,
 * then writes accepted reminders out and reads them back.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "services/OfflineNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using Delivered = NotificationScheduler::Delivered;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const auto reminders = OfflineNotifications::Parse(text, &error);
    FuzzCheck(reminders.has_value() == error.empty(), "reminders are parsed exactly when there is no error");
    if (reminders) {
        std::string again;
        const auto reread = OfflineNotifications::Parse(OfflineNotifications::Serialize(*reminders), &again);
        // Compares the due time and both texts; ranges::equal also fails on different counts, so a
        // lost or doubled reminder is caught.
        const auto same = [](const Delivered& a, const Delivered& b) {
            return a.due == b.due && a.title == b.title && a.text == b.text;
        };
        FuzzCheck(reread && std::ranges::equal(*reread, *reminders, same),
                  "saved reminders read back the same");
    }
    return 0;
}
