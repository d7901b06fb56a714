/*
 * Pins down how integer settings are kept in a JSON file, and what happens when that file is
 * missing, unreadable or cannot be written. The fixture gives each test a private directory and
 * collects logged warnings, because Prefs reports trouble through the log while its getters go on
 * answering with defaults. Tests change values through one Prefs object, then check the disk by
 * parsing the file or by opening a second object on it.
 */
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir / "prefs.json";
        // SetSink hands back the sink it replaces. The lambda captures this fixture, so TearDown
        // has to restore the old sink before the fixture is gone.
        previousSink = Log::SetSink([this](Log::Level level, const std::string& message) {
            if (level == Log::Level::Warning) {
                warnings.push_back(message);
            }
        });
    }
    void TearDown() override {
        Log::SetSink(previousSink);
    }

    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives entries in no fixed order, so they are sorted to make
        // comparisons stable.
        std::ranges::sort(names);
        return names;
    }
    std::string Contents(const fs::path& path) const {
        std::string text;
        EXPECT_TRUE(TextFile::Read(path, &text)) << path;
        return text;
    }
    static void Write(const fs::path& path, const std::string& text) {
        ASSERT_TRUE(TextFile::WriteAtomically(path, text));
    }

    // Owns the directory and comes before dir, which is initialised from it.
    const TempDirectory dirOwner;
    const fs::path dir = dirOwner.Path();
    fs::path file;
    std::vector<std::string> warnings;
    Log::Sink previousSink;
};

TEST_F(PrefsTest, InMemoryStoreGivesDefaultsUntilSet) {
    Prefs prefs;
    EXPECT_EQ(prefs.GetInt("level", 4), 4);
    EXPECT_FALSE(prefs.HasKey("level"));
    prefs.SetInt("level", 9);
    EXPECT_EQ(prefs.GetInt("level", 4), 9);
    EXPECT_TRUE(prefs.HasKey("level"));
    EXPECT_FALSE(prefs.File());
}

TEST_F(PrefsTest, MissingFileMeansDefaultsAndNoFileUntilFirstSet) {
    const fs::path nested = dir / "save" / "prefs.json";
    Prefs prefs(nested);
    EXPECT_EQ(prefs.GetInt("sound", 1), 1);
    // Reading a default must not touch the disk; the first SetInt creates the missing parent
    // directory along with the file.
    EXPECT_FALSE(fs::exists(dir / "save"));

    prefs.SetInt("sound", 0);
    EXPECT_EQ(Prefs(nested).GetInt("sound", 1), 0);
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(PrefsTest, EverySetWritesThroughAtomicallyAndRoundTrips) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    Prefs prefs(file);
    // "stars" is written twice, so the later -7 must replace the 3. The two limits of int prove
    // that the full range survives the text form.
    const std::vector<std::pair<std::string, int>> writes{
        {"stars", 3}, {"lowest", kMin}, {"highest", kMax}, {"stars", -7}, {"zero", 0}};
    for (const auto& [key, value] : writes) {
        prefs.SetInt(key, value);
        std::string error;
        // Parses the file after each write rather than once at the end, which shows that no
        // separate save call is needed.
        const auto onDisk = Prefs::Parse(Contents(file), &error);
        ASSERT_TRUE(onDisk) << error;
        EXPECT_EQ(*onDisk, prefs.All()) << "after setting " << key;
        EXPECT_THAT(FilesInDir(), ElementsAre("prefs.json")) << "no temporary file stays behind";
    }

    const Prefs reloaded(file);
    EXPECT_EQ(reloaded.All(),
              (std::map<std::string, int>{{"stars", -7}, {"lowest", kMin}, {"highest", kMax}, {"zero", 0}}));
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(PrefsTest, UnusableFileIsSetAsideWithWarningAndReplacedOnNextSet) {
    // Some cases are broken JSON, others are well formed but not an object of integers. 2147483648
    // and -2147483649 are each one step outside a 32-bit int, and a value near 2^64 must not be
    // cut down to fit. An empty file counts as unusable, unlike a missing one. The last case has
    // an explicit length because it begins with a zero byte.
    const std::string cases[] = {
        "not json at all",
        "[1, 2, 3]",
        "42",
        "{\"stars\": 1.5}",
        "{\"stars\": \"3\"}",
        "{\"stars\": true}",
        "{\"stars\": {\"a\": 1}}",
        "{\"stars\": 2147483648}",
        "{\"stars\": -2147483649}",
        "{\"stars\": 18446744073709551615}",
        "{\"stars\": 3",
        "",
        std::string("\x00\xff\xfe\x13{\x01", 6),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE("file holds: " + text);
        warnings.clear();
        // Copies set aside by the previous case would otherwise add up and spoil the check for
        // exactly one.
        for (const fs::path& copy : TextFile::SetAsideCopies(file)) {
            fs::remove(copy);
        }
        Write(file, text);

        Prefs prefs(file);
        EXPECT_TRUE(prefs.All().empty());
        EXPECT_EQ(prefs.GetInt("stars", 5), 5);
        // The bad file is moved, not copied: its old name is free until the next set writes a new
        // file there.
        EXPECT_FALSE(fs::exists(file));
        const auto copies = TextFile::SetAsideCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(Contents(copies[0]), text) << "kept for inspection";
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr(copies[0].string()));

        prefs.SetInt("stars", 2);
        // Drops the warning of the first load, so that the check after reopening speaks for the
        // rewritten file alone.
        warnings.clear();
        EXPECT_EQ(Prefs(file).All(), (std::map<std::string, int>{{"stars", 2}}));
        EXPECT_THAT(warnings, IsEmpty());
    }
}

TEST_F(PrefsTest, FailedWriteIsReportedAndLeavesNoTemporaryFile) {
    Prefs prefs(file);
    // Done after Prefs is built, so loading sees a missing file and just the write fails. The
    // entry inside keeps the directory from being empty, and a rename cannot replace a directory
    // that is not empty.
    fs::create_directories(file / "in-the-way");  // a directory where the file should go
    prefs.SetInt("stars", 1);

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("could not save"));
    // The one name listed is the blocking directory itself; a leftover temporary file would show
    // up beside it.
    EXPECT_THAT(FilesInDir(), ElementsAre("prefs.json"));
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
