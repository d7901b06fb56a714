// The files that keep what a player made: prefs, records, reminders and events, against whatever an
// earlier run, another copy of the game or a careless hand left in the data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/PlayOptions.h"
#include "app/ScriptPlayer.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/OfflineAnalytics.h"
#include "services/OfflineNotifications.h"
#include "support/LogCapture.h"
#include "ui/LevelRecords.h"

namespace fs = std::filesystem;

namespace {
// The clock handed to OfflineNotifications, so that a reminder's time does not depend on the day
// the test runs.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr uid_t kNobody = 65534;
const NotificationScheduler::Reminder kReminder{"Come back", "The board waits", 60, {}, {}, {}};

// Each store as the game opens it, then one change that it would write.
struct Store {
    const char* file;
    std::function<void(const fs::path& dir)> openAndChange;
};

// LevelRecords and OfflineNotifications get just the folder and choose the file name themselves,
// so these names have to match theirs. Each action opens its store anew and drops it at the end.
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
        // symlink_status looks at the link itself; status would follow it to /dev/zero.
        const fs::file_status status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type())) + " " +
                           std::to_string(static_cast<int>(status.permissions()));
        // The regular-file test comes before the read, as reading a FIFO would wait for a writer.
        // A file that cannot be read is listed by kind and mode alone.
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
    // Root passes permission checks, so a file mode without any rights would not stop it.
    if (::geteuid() != 0) {
        return run();
    }
    const pid_t pid = ::fork();
    // The group goes first, as a process that has given up root may no longer change it. _exit
    // ends the child without running the test program's exit handlers or the rest of the tests.
    // Only the exit code gets back to the parent: whatever run changes in memory stays in the
    // child.
    if (pid == 0) {
        ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && run() ? 0 : 1);
    }
    int status = 0;
    // False also when fork failed or a signal ended the child, so a crash does not pass for
    // success.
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

// The ASSERT macros return from the current function, which therefore has to be void; a failure
// here does not by itself stop the caller.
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
            // Two brackets round kStoreLimit spaces: well-formed JSON that is two bytes over the
            // limit.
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
            // The log is captured and searched inside the function because it may run in a child
            // process, whose memory the parent does not see; the answer travels back as the bool.
            const bool warned = RunUnprivileged([&] {
                const LogCapture log;
                store.openAndChange(dir);
                return log.Has(file.string() + " is unusable");
            });
            EXPECT_TRUE(warned);
            if (k.leftAlone) {
                // Compares the whole folder, so a stray temporary file or copy beside the store
                // fails as well.
                EXPECT_EQ(Listing(dir), before);
                continue;
            }
            const auto copies = TextFile::SetAsideCopies(file);
            ASSERT_EQ(copies.size(), 1u);
            // The copy has the full size, so the file was set aside whole and not cut to the
            // limit.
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
    // Each round puts a new bad file in place, and opening Prefs on it has to give no values. Of
    // seven rounds, the copies of 1 and 2 are dropped and 3 to 7 stay.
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

// Writing the records takes in what another writer put there first; no best falls.
TEST(StoreFilesTest, RecordsTakeInBetterOnesFromDiskBeforeTheyWrite) {
    const TempDirectory dir;
    // Both are opened while the folder is empty, so early knows nothing of the 900 points that
    // late writes. Writing its own view alone would put level 1 back to 400 points and 1 star.
    LevelRecords early(dir.Path());
    LevelRecords late(dir.Path());
    ASSERT_TRUE(late.Record(1, 900, 3));
    ASSERT_TRUE(early.Record(1, 400, 1));
    ASSERT_TRUE(early.Record(2, 300, 2));
    const LevelRecords reread(dir.Path());
    EXPECT_EQ(reread.For(1), (LevelRecords::Best{900, 3}));
    EXPECT_EQ(reread.For(2), (LevelRecords::Best{300, 2}));
}

TEST(StoreFilesTest, AnEventsFileThatIsNoRegularFileIsSaidOnceAndNeverWaitedOn) {
    const TempDirectory dir;
    // Opening a FIFO for writing normally blocks until somebody reads it, so LogEvent has to find
    // out what the file is without waiting.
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

// One copy of the game writes to a data folder; another finds it taken and saves nothing.
TEST(StoreFilesTest, TheDataFolderHasOneWriterAndTheSecondCopySaysSoOnce) {
    const TempDirectory dir;
    const LogCapture log;
    {
        // The first name is a store's name with ".tmp-" and two numbers, and taking the lock
        // clears it away; the second merely ends in .tmp and has to stay.
        ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "prefs.json.tmp-12-3", "cut short"));
        ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "notes.tmp", "the player's own"));
        const DataFolderLock first(dir.Path());
        EXPECT_TRUE(first.Held());
        EXPECT_FALSE(fs::exists(dir.Path() / "prefs.json.tmp-12-3")) << "left over from a killed copy";
        EXPECT_TRUE(fs::exists(dir.Path() / "notes.tmp")) << "no file the game did not make";
        EXPECT_TRUE(log.lines.empty());
        // Both locks are in one process here, and the second must still be refused. POSIX record
        // locks taken with fcntl would not do that on their own, since they do not conflict within
        // a process.
        const DataFolderLock second(dir.Path());
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(second.Access(), StoreAccess::ReadOnly);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("another copy of the game is using " + dir.Path().string()),
                  std::string::npos);
    }
    EXPECT_TRUE(DataFolderLock(dir.Path()).Held()) << "free again once the first copy is gone";
}

// An earlier run as another user (root, say) left the lock file; it still locks the folder.
TEST(StoreFilesTest, ALockFileThatCannotBeWrittenStillLocks) {
    const TempDirectory dirOwner;
    const fs::path dir = dirOwner.Path();
    fs::permissions(dir, fs::perms::all);
    ASSERT_TRUE(TextFile::WriteAtomically(dir / DataFolderLock::kFileName, ""));
    fs::permissions(dir / DataFolderLock::kFileName,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(RunUnprivileged([&dir] {
        const LogCapture log;
        const DataFolderLock first(dir);
        const DataFolderLock second(dir);
        // The one log line is the second copy's refusal, so locking through the read-only file
        // itself must give no warning.
        return first.Held() && !second.Held() && log.lines.size() == 1;
    }));
}

// A copy of the game without the folder's lock reads what is there, plays, and writes nothing at all.
TEST(StoreFilesTest, ACopyWithoutTheLockPlaysOnWhatIsStoredAndChangesNothingOnDisk) {
    const TempDirectory dirOwner;
    const fs::path dir = dirOwner.Path();
    ASSERT_TRUE(TextFile::WriteAtomically(dir / "prefs.json", "{\"LevelReached\": 12}"));
    ASSERT_TRUE(TextFile::WriteAtomically(dir / "records.json", "{\"4\": {\"score\": 700, \"stars\": 2}}"));
    ASSERT_TRUE(TextFile::WriteAtomically(dir / "reminders.json", "not json"));
    const auto before = Listing(dir);
    const LogCapture log;
    Engine engine;
    OfflineAnalytics& analytics = GameSetup::ConfigurePlay(
        engine, 1, Prefs(dir / "prefs.json", StoreAccess::ReadOnly), dir, StoreAccess::ReadOnly);
    // LevelRecords::Current() below is asked inside this scope, where the state of this engine is
    // the one in effect.
    const PlayState::Scope inside(engine.State());
    EXPECT_EQ(engine.prefs.GetInt("LevelReached", 1), 12);
    EXPECT_EQ(LevelRecords::Current().For(4), (LevelRecords::Best{700, 2}));
    engine.prefs.SetInt("LevelReached", 13);
    // A new best counts for this run although it is not saved.
    EXPECT_TRUE(LevelRecords::Current().Record(4, 900, 3));
    analytics.LogEvent("level_complete");
    engine.GetNotifications()->Schedule(kReminder);
    EXPECT_EQ(Listing(dir), before) << "even the corrupt reminders stay where they are";
    EXPECT_TRUE(log.Has("reminders.json is unusable"));
}

// A window given only --data-dir keeps its preferences in the default folder: it writes them only while
// no other copy holds that folder.
TEST(StoreFilesTest, AWindowOnAnotherDataFolderLeavesTheDefaultPreferencesToTheCopyThatHoldsThem) {
    const TempDirectory home;
    const TempDirectory other;
    const char* const was = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate what getenv returned; afterwards the pointer serves
    // merely to tell whether the variable was set.
    const std::string saved = was ? was : "";
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    // Asked for after setenv, so that the default folder lies in the temporary home and not in the
    // user's own.
    const fs::path defaultDir = Prefs::DefaultDataDir();
    // Runs the command line with a window function that opens nothing: it changes one preference,
    // and its 0 becomes the exit code.
    const auto musicOffInWindow = [&] {
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine::WindowRunner window = [](Engine& engine, ScriptPlayer&, const PlayOptions&,
                                                    std::ostream&, std::ostream&) {
            engine.prefs.SetInt("MusicOn", 0);
            return 0;
        };
        return CommandLine::Run({"--no-sound", "--data-dir", other.Path().string()}, VELNA_EXECUTABLE, out, err,
                                window);
    };
    {
        const DataFolderLock first(defaultDir);
        ASSERT_TRUE(first.Held());
        EXPECT_EQ(musicOffInWindow(), 0);
        EXPECT_FALSE(fs::exists(defaultDir / "prefs.json")) << "written while another copy held the folder";
    }
    EXPECT_EQ(musicOffInWindow(), 0);
    EXPECT_TRUE(fs::exists(defaultDir / "prefs.json")) << "the folder is free: the preference is kept";
    // A variable that was not set is removed again, as an empty one is not the same.
    was ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

// Copies of the game on one folder, started and killed at random for a few seconds, each writing as
// fast as it can while it holds the lock: a reader never finds a store empty or broken, and neither the
// progress nor a best ever falls.
TEST(StoreFilesTest, CopiesKilledAtRandomNeverLeaveABrokenStoreOrLowerProgress) {
    const TempDirectory dirOwner;
    const fs::path dir = dirOwner.Path();
    // Body of a child process; it ends in _exit and does not return. If another copy has the lock,
    // Access gives read-only and the loop changes nothing on disk.
    const auto copy = [&dir](unsigned seed) {
        Log::SetSink([](Log::Level, const std::string&) {});
        std::mt19937 random(seed);
        const DataFolderLock lock(dir);
        Prefs prefs(dir / "prefs.json", lock.Access());
        LevelRecords records(dir, lock.Access());
        for (int i = 0; i < 5000; ++i) {
            // Counts on from the stored value, so a copy that takes over after a kill has to start
            // from what the last one wrote.
            prefs.SetInt("LevelReached", prefs.GetInt("LevelReached", 1) + 1);
            const int level = static_cast<int>(random() % 90) + 1;
            records.Record(level, static_cast<int>(random() % 100000), static_cast<int>(random() % 4));
        }
        ::_exit(0);
    };
    std::mt19937 random(7);
    // ASSERT macros leave the test early, so the destructor is what ends the children then. The
    // variable is declared after dirOwner and thus destroyed before it: no copy is still writing
    // when the folder's owner goes.
    struct Running : std::vector<std::pair<pid_t, std::chrono::steady_clock::time_point>> {
        ~Running() {
            for (const auto& c : *this) {
                ::kill(c.first, SIGKILL);
                ::waitpid(c.first, nullptr, 0);
            }
        }
    } running;
    const auto start = std::chrono::steady_clock::now();
    int reached = 0;
    std::map<int, LevelRecords::Best> best;
    int reads = 0;
    int copies = 0;
    for (auto now = start; now - start < std::chrono::seconds(3); now = std::chrono::steady_clock::now()) {
        while (running.size() < 2) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // copy does not return, so the child reaches neither the loop below nor the
                // destructor of running, which would kill its sibling. The process id as seed
                // gives the copies different numbers.
                copy(static_cast<unsigned>(::getpid()));
            }
            ++copies;
            running.emplace_back(pid, now + std::chrono::milliseconds(20 + random() % 300));
        }
        // SIGKILL cannot be caught, so it may strike in the middle of a write. waitpid returns
        // once the child is gone, so at most two copies run at a time.
        std::erase_if(running, [now](const auto& c) {
            if (now < c.second) {
                return false;
            }
            ::kill(c.first, SIGKILL);
            ::waitpid(c.first, nullptr, 0);
            return true;
        });
        std::string text;
        std::string error;
        if (fs::exists(dir / "prefs.json")) {
            ASSERT_TRUE(TextFile::Read(dir / "prefs.json", &text));
            const auto prefs = Prefs::Parse(text, &error);
            ASSERT_TRUE(prefs) << error << " in: " << text;
            ASSERT_GE(prefs->at("LevelReached"), reached);
            reached = prefs->at("LevelReached");
        }
        if (fs::exists(dir / "records.json")) {
            ASSERT_TRUE(TextFile::Read(dir / "records.json", &text));
            const auto records = LevelRecords::Parse(text, &error);
            ASSERT_TRUE(records) << error << " in: " << text;
            for (const auto& [level, entry] : *records) {
                // Score and stars are each held to their own maximum: after 500 points with 3
                // stars, a result of 900 with 1 has to be stored as 900 with 3.
                ASSERT_GE(entry.score, best[level].score) << "level " << level;
                ASSERT_GE(entry.stars, best[level].stars) << "level " << level;
                best[level] = entry;
            }
        }
        ++reads;
    }
    // Without this the test would pass even if no copy had written anything.
    EXPECT_GT(reached, 1) << "the copies wrote";
    RecordProperty("copies", copies);
    RecordProperty("reads", reads);
    RecordProperty("progress", reached);  // one prefs write each
}
