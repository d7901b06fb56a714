// The files that keep what a player made: prefs, records, reminders and events, against whatever an
// earlier run, another copy of the game or a careless hand left in the data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Prefs.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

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
