#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/NotificationScheduler.h"
#include "platform/TextFile.h"

// Reminders without a system tray: the pending ones live in reminders.json in the data directory (a
// JSON array of {due, title, text}, due in Unix seconds), written through atomically. When the game
// starts, those whose time has passed are taken out of the file and kept to be shown in the game.
// A corrupt file is set aside as reminders.json.bad-<time> and counts as none pending.
class OfflineNotifications : public NotificationScheduler {
public:
    using Clock = std::function<std::int64_t()>;  // Unix seconds

    // Without a directory, or read-only, the reminders are kept in memory only (read-only reads them).
    explicit OfflineNotifications(std::optional<std::filesystem::path> dataDir, Clock now = SystemClock(),
                                  StoreAccess access = StoreAccess::ReadWrite);

    void CancelAll() override;
    void Schedule(const Reminder& reminder) override;
    std::vector<Delivered> TakeDelivered() override;

    const std::vector<Delivered>& Pending() const { return pending; }

    static Clock SystemClock();
    static std::optional<std::vector<Delivered>> Parse(const std::string& text, std::string* error);
    static std::string Serialize(const std::vector<Delivered>& reminders);

private:
    void Load();
    void Save() const;

    std::optional<std::filesystem::path> file;
    StoreAccess access;
    Clock clock;
    std::vector<Delivered> pending;
    std::vector<Delivered> delivered;
};
