/*
 * Tests the best score and stars kept for each of the player's levels in one JSON file. A second
 * object opened on the same directory shows what really reached the disk, as opposed to what the
 * first holds in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/MyLevelRecords.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

TEST(MyLevelRecordsTest, ARecordRisesOnlyAndOutlivesTheGameUnderItsName) {
    const TempDirectory dir;
    MyLevelRecords records(dir.Path());
    EXPECT_TRUE(records.Record("Castle", 1200, 1));
    EXPECT_FALSE(records.Record("Castle", 800, 1));
    // The score is lower but the stars are higher, which still counts as a rise. Each value keeps
    // its own maximum, so the result is 1200 with 3 stars and not either game as played.
    EXPECT_TRUE(records.Record("Castle", 900, 3));
    EXPECT_TRUE(records.Record("Moat", 10, 1));
    for (const std::string& bad :
         {std::string(), std::string("../up"), std::string("a/b"), std::string("\xff\xfe")}) {
        EXPECT_FALSE(records.Record(bad, 100, 1)) << bad;
    }
    EXPECT_EQ(MyLevelRecords(dir.Path()).For("Castle"), (MyLevelRecords::Best{1200, 3}));

    records.Rename("Castle", "Keep");
    records.Forget("Moat");
    const MyLevelRecords reread(dir.Path());
    EXPECT_EQ(reread.For("Keep"), (MyLevelRecords::Best{1200, 3}));
    EXPECT_EQ(reread.All().size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no temporary file stays behind";
}

TEST(MyLevelRecordsTest, ACorruptFileIsSetAsideAndReadOnlyChangesNothingOnDisk) {
    const TempDirectory dir;
    const fs::path file = dir.Path() / MyLevelRecords::kFileName;
    // All three are valid JSON with wrong content: an array in place of an object, a name that is
    // not allowed and a negative score. One bad entry condemns the whole file.
    for (const char* text :
         {"[1]", "{\"a/b\": {\"score\": 1, \"stars\": 1}}", "{\"x\": {\"score\": -1, \"stars\": 1}}"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(TextFile::WriteAtomically(file, text));
        const LogCapture log;
        EXPECT_TRUE(MyLevelRecords(dir.Path()).All().empty());
        EXPECT_FALSE(fs::exists(file)) << "set aside";
    }
    ASSERT_TRUE(TextFile::WriteAtomically(file, MyLevelRecords::Serialize({{"Castle", {5, 1}}})));
    MyLevelRecords readOnly(dir.Path(), StoreAccess::ReadOnly);
    // The record rises in memory and is reported as new, yet the file must still say 5 and 1.
    EXPECT_TRUE(readOnly.Record("Castle", 50, 2));
    EXPECT_EQ(MyLevelRecords(dir.Path()).For("Castle"), (MyLevelRecords::Best{5, 1}));
}
