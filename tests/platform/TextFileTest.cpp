/*
 * Exercises the file helpers on a real file system, each test in a temporary directory of its own.
 * It covers the write observer, the refusal of things that are not regular files, size limits,
 * writes through symbolic links, appending, and replacement of one file by competing processes.
 * Failures are provoked with FIFOs, device links, directories and paths that lead through a plain
 * file. Counting directory entries at the end shows that writes leave no temporary files.
 */
#include "platform/TextFile.h"
#include "platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

class TextFileObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextFile::SetWriteObserver([this](const fs::path& path) { told.push_back(path); });
    }
    // The observer is held statically and captures this fixture, so it has to be cleared before
    // the fixture is destroyed, or later writes would call into a dead object.
    void TearDown() override { TextFile::SetWriteObserver(nullptr); }

    TempDirectory dir;
    std::vector<fs::path> told;
};

TEST_F(TextFileObserverTest, IsToldOfEachFileWrittenOrAppendedToUnderItsOwnName) {
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "prefs.json", "{}"));
    ASSERT_TRUE(TextFile::Append(dir.Path() / "events.jsonl", "{}\n"));
    ASSERT_TRUE(TextFile::Append(dir.Path() / "events.jsonl", "{}\n"));
    // Repeated appends to one file are reported each time, and the atomic write reports the final
    // path, not that of a temporary file.
    EXPECT_EQ(told, (std::vector<fs::path>{dir.Path() / "prefs.json", dir.Path() / "events.jsonl",
                                           dir.Path() / "events.jsonl"}));
}

TEST_F(TextFileObserverTest, HearsNothingOfAWriteThatFailed) {
    // A regular file takes the place of a directory, so paths below it cannot be created and both
    // writes must fail. Clearing the list drops the notice caused by this setup write.
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "plain", "a file, not a directory"));
    told.clear();
    EXPECT_FALSE(TextFile::WriteAtomically(dir.Path() / "plain" / "prefs.json", "{}"));
    EXPECT_FALSE(TextFile::Append(dir.Path() / "plain" / "events.jsonl", "{}\n"));
    EXPECT_TRUE(told.empty());
}

// The reader refuses what would hang or exhaust it, before reading, and says which it was.
TEST(TextFileReadTest, ReadsOnlyRegularFilesWithinTheLimitAndSaysWhyNot) {
    TempDirectory dir;
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "small", "12345"));
    // This FIFO has no writer, so an ordinary blocking open for reading would wait without end.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    // The type that counts is that of the link's target. This one leads to a device that never
    // reaches its end, while the link to a regular file below is readable.
    fs::create_symlink("/dev/zero", dir.Path() / "zero");
    fs::create_symlink(dir.Path() / "small", dir.Path() / "link");
    fs::create_directory(dir.Path() / "folder");
    using P = TextFile::Problem;
    // The limit is inclusive: five bytes pass with a limit of 5 and are too large with 4. A path
    // that goes through a plain file, such as small/x, counts as missing.
    const struct {
        const char* name;
        std::uintmax_t limit;
        P problem;
        const char* text;
    } cases[] = {
        {"small", 5, P::None, "12345"},  {"link", 5, P::None, "12345"},   {"small", 4, P::TooLarge, ""},
        {"fifo", 5, P::NotRegular, ""},  {"zero", 5, P::NotRegular, ""}, {"folder", 5, P::NotRegular, ""},
        {"absent", 5, P::Missing, ""},   {"small/x", 5, P::Missing, ""},
    };
    for (const auto& c : cases) {
        std::string text;
        // Starts with a value that no case expects, so a successful read must store None itself to
        // pass.
        P problem = P::Unreadable;
        EXPECT_EQ(TextFile::Read(dir.Path() / c.name, &text, c.limit, &problem), c.problem == P::None) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    EXPECT_EQ(TextFile::Describe(P::TooLarge, TextFile::kStoreLimit), "larger than 1024 KB");
}

// A write through a symbolic link (one to a file kept elsewhere, say) lands in its target; the link stays.
TEST(TextFileWriteTest, WritesThroughSymbolicLinksToTheirTarget) {
    TempDirectory dir;
    fs::create_directory(dir.Path() / "elsewhere");
    const fs::path target = dir.Path() / "elsewhere" / "prefs.json";
    ASSERT_TRUE(TextFile::WriteAtomically(target, "old"));
    fs::create_symlink(target, dir.Path() / "absolute");
    // A relative target is resolved from the directory that holds the link, not from the process's
    // working directory.
    fs::create_symlink("elsewhere/prefs.json", dir.Path() / "relative");
    // Leads to another link, so following one step is not enough to find the file.
    fs::create_symlink("relative", dir.Path() / "chain");
    // Its target does not exist yet; writing through the link has to create it.
    fs::create_symlink("elsewhere/new.json", dir.Path() / "dangling");
    const struct {
        const char* link;
        fs::path lands;
    } cases[] = {{"absolute", target},
                 {"relative", target},
                 {"chain", target},
                 {"dangling", dir.Path() / "elsewhere" / "new.json"}};
    for (const auto& c : cases) {
        // Three cases share one target, so the text names the link. Content left by an earlier
        // case cannot pass for the current one.
        const std::string text = std::string("written through ") + c.link;
        ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / c.link, text)) << c.link;
        EXPECT_TRUE(fs::is_symlink(dir.Path() / c.link)) << c.link;
        std::string landed;
        EXPECT_TRUE(TextFile::Read(c.lands, &landed)) << c.link;
        EXPECT_EQ(landed, text) << c.link;
    }
    // The two entries are prefs.json and new.json. The links lie one level up and are not counted.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "elsewhere"), fs::directory_iterator()), 2)
        << "no temporary file stays behind";
}

// Events go to a regular file only; a FIFO, read or not, or a device is refused at once, never waited on.
TEST(TextFileAppendTest, AppendsToRegularFilesAndRefusesAnythingElseWithoutBlocking) {
    TempDirectory dir;
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir.Path() / "read-fifo").c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer. With the reader in place, opening the
    // FIFO for writing would succeed, so Append has to refuse it by its type.
    const int reader = ::open((dir.Path() / "read-fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    fs::create_symlink("/dev/null", dir.Path() / "null");
    fs::create_directory(dir.Path() / "folder");
    for (const char* name : {"fifo", "read-fifo", "null", "folder"}) {
        std::string why;
        EXPECT_FALSE(TextFile::Append(dir.Path() / name, "{}\n", &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    char byte = 0;
    // A result of 0 or -1 means no data arrived; a byte that got through would give 1.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO's reader";
    ::close(reader);
    ASSERT_TRUE(TextFile::Append(dir.Path() / "events.jsonl", "a\n"));
    ASSERT_TRUE(TextFile::Append(dir.Path() / "events.jsonl", "b\n"));
    std::string text;
    EXPECT_TRUE(TextFile::Read(dir.Path() / "events.jsonl", &text));
    EXPECT_EQ(text, "a\nb\n");
}

// Two processes replacing one file as fast as they can: every read finds one writer's text whole.
TEST(TextFileWriteTest, ConcurrentWritersNeverLeaveAnEmptyOrMixedFile) {
    TempDirectory dir;
    const fs::path file = dir.Path() / "records.json";
    // Each text is one character repeated 20000 times, so an empty, shortened or mixed file equals
    // none of the three.
    const auto textOf = [](char c) { return std::string(20000, c); };
    ASSERT_TRUE(TextFile::WriteAtomically(file, textOf('a')));
    std::vector<pid_t> writers;
    for (const char c : {'b', 'c'}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must not return into the test: it leaves through _exit, which skips
        // destructors, so the temporary directory stays in place for the parent and the other
        // writer.
        if (pid == 0) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (std::chrono::steady_clock::now() < end) {
                TextFile::WriteAtomically(file, textOf(c));
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    int reads = 0;
    int bad = 0;
    for (bool running = true; running; ++reads) {
        std::string text;
        const bool whole = TextFile::Read(file, &text) &&
                           (text == textOf('a') || text == textOf('b') || text == textOf('c'));
        bad += whole ? 0 : 1;
        // With WNOHANG, waitpid returns 0 while the child runs, its id when it has ended and -1
        // once it has been collected. The loop therefore reads at least once and stops when
        // neither writer is running.
        running = false;
        for (const pid_t pid : writers) {
            running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
        }
    }
    for (const pid_t pid : writers) {
        ::waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no temporary file stays behind";
}
