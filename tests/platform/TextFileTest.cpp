#include "platform/TextFile.h"
#include "platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <vector>

namespace fs = std::filesystem;

class TextFileObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextFile::SetWriteObserver([this](const fs::path& path) { told.push_back(path); });
    }
    void TearDown() override { TextFile::SetWriteObserver(nullptr); }

    TempDirectory dir;
    std::vector<fs::path> told;
};

TEST_F(TextFileObserverTest, IsToldOfEachFileWrittenOrAppendedToUnderItsOwnName) {
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "prefs.json", "{}"));
    ASSERT_TRUE(TextFile::Append(dir.Path() / "events.jsonl", "{}\n"));
    ASSERT_TRUE(TextFile::Append(dir.Path() / "events.jsonl", "{}\n"));
    EXPECT_EQ(told, (std::vector<fs::path>{dir.Path() / "prefs.json", dir.Path() / "events.jsonl",
                                           dir.Path() / "events.jsonl"}));
}

TEST_F(TextFileObserverTest, HearsNothingOfAWriteThatFailed) {
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "plain", "a file, not a directory"));
    told.clear();
    EXPECT_FALSE(TextFile::WriteAtomically(dir.Path() / "plain" / "prefs.json", "{}"));
    EXPECT_FALSE(TextFile::Append(dir.Path() / "plain" / "events.jsonl", "{}\n"));
    EXPECT_TRUE(told.empty());
}
