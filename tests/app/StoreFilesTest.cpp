// The files that keep what a player made: prefs, records, reminders and events, against whatever an
// earlier run, another copy of the game or a careless hand left in the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/OfflineAnalytics.h"
#include "services/OfflineNotifications.h"
#include "support/LogCapture.h"
#include "ui/LevelRecords.h"

namespace fs = std::filesystem;

namespace {
constexpr std::int64_t kNow = 1'800'000'000;
constexpr uid_t kNobody = 65534;
const NotificationScheduler::Reminder kReminder{"Come back", "The board waits", 60, {}, {}, {}};

// Each store as the game opens it, then one change that it would write.
struct Store {
    const char* file;
    std::function<void(const fs::path& dir)> openAndChange;
};

const Store kStores[] = {
    {"prefs.json", [](const fs::path& dir) { Prefs(dir / "prefs.json").SetInt("LevelReached", 7); }},
    {"records.json", [](const fs::path& dir) { LevelRecords(dir).Record(3, 500, 2); }},
    {"reminders.json",
     [](const fs::path& dir) { OfflineNotifications(dir, [] { return kNow; }).Schedule(kReminder); }},
};

// Every entry under `dir` with its kind and, for a readable file, what it holds; links not followed.
std::map<std::string, std::string> Listing(const fs::path& dir) {
    std::map<std::string, std::string> listing;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const fs::file_status status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type())) + " " +
                           std::to_string(static_cast<int>(status.permissions()));
        if (fs::is_symlink(status)) {
            what += " -> " + fs::read_symlink(entry.path()).string();
        } else if (std::string text; fs::is_regular_file(status) && TextFile::Read(entry.path(), &text)) {
            what += " " + text;
        }
        listing[entry.path().lexically_relative(dir).string()] = what;
    }
    return listing;
}

// Runs `run` where file permissions hold: as nobody in a child process when the tests run as root.
bool RunUnprivileged(const std::function<bool()>& run) {
    if (::geteuid() != 0) {
        return run();
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && run() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What is in a store's place. Those the game must not replace are left exactly as they are.
enum class Kind { Fifo, LinkToZero, Folder, Unreadable, TooLarge };

struct KindCase {
    Kind kind;
    const char* name;
    bool leftAlone;
};

const KindCase kKinds[] = {{Kind::Fifo, "a FIFO", true},
                           {Kind::LinkToZero, "a link to /dev/zero", true},
                           {Kind::Folder, "a folder", true},
                           {Kind::Unreadable, "a file the game may not open", true},
                           {Kind::TooLarge, "a file over the limit", false}};

void Make(Kind kind, const fs::path& file) {
    switch (kind) {
        case Kind::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
        case Kind::LinkToZero: fs::create_symlink("/dev/zero", file); break;
        case Kind::Folder: fs::create_directories(file / "kept"); break;
        case Kind::Unreadable:
            ASSERT_TRUE(TextFile::WriteAtomically(file, "{}"));
            fs::permissions(file, fs::perms::none);
            break;
        case Kind::TooLarge:
            ASSERT_TRUE(TextFile::WriteAtomically(file, "[" + std::string(TextFile::kStoreLimit, ' ') + "]"));
            break;
    }
}
}  // namespace

TEST(StoreFilesTest, WhatTheGameMustNotReplaceIsLeftAloneAndJunkIsSetAsideEachWithAWarning) {
    for (const Store& store : kStores) {
        for (const KindCase& k : kKinds) {
            SCOPED_TRACE(std::string(store.file) + " is " + k.name);
            const TempDirectory dirOwner;
            const fs::path dir = dirOwner.Path();
            fs::permissions(dir, fs::perms::all);  // open to nobody, so only the file's own mode stops it
            const fs::path file = dir / store.file;
            Make(k.kind, file);
            const auto before = Listing(dir);
            const bool warned = RunUnprivileged([&] {
                const LogCapture log;
                store.openAndChange(dir);
                return log.Has(file.string() + " is unusable");
            });
            EXPECT_TRUE(warned);
            if (k.leftAlone) {
                EXPECT_EQ(Listing(dir), before);
                continue;
            }
            const auto copies = TextFile::SetAsideCopies(file);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(fs::file_size(copies[0]), TextFile::kStoreLimit + 2);
            std::string text;
            EXPECT_TRUE(TextFile::Read(file, &text, TextFile::kStoreLimit)) << "a fresh file took its place";
        }
    }
}

// Each bad file keeps its own copy, the newest five of them.
TEST(StoreFilesTest, EachCorruptFileIsSetAsideUnderANewNameKeepingTheNewestFive) {
    const TempDirectory dir;
    const fs::path file = dir.Path() / "prefs.json";
    const LogCapture log;
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(TextFile::WriteAtomically(file, "bad " + std::to_string(n)));
        EXPECT_TRUE(Prefs(file).All().empty());
    }
    std::vector<std::string> kept;
    for (const fs::path& copy : TextFile::SetAsideCopies(file)) {
        ASSERT_TRUE(TextFile::Read(copy, &kept.emplace_back())) << copy;
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"bad 3", "bad 4", "bad 5", "bad 6", "bad 7"}));
}

TEST(StoreFilesTest, AnEventsFileThatIsNoRegularFileIsSaidOnceAndNeverWaitedOn) {
    const TempDirectory dir;
    ASSERT_EQ(::mkfifo((dir.Path() / "events.jsonl").c_str(), 0644), 0);
    OfflineAnalytics analytics(dir.Path());
    const LogCapture log;
    for (const char* event : {"level_start", "level_complete", "level_end"}) {
        analytics.LogEvent(event);
    }
    EXPECT_EQ(analytics.Events().size(), 3u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("events.jsonl (not a regular file)"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "events.jsonl"));
}
