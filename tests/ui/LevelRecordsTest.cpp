#include "board/LevelData.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "ui/LevelRecords.h"
#include "ui/LevelThumbnail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class LevelRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = Log::SetSink([this](Log::Level level, const std::string& message) {
            if (level == Log::Level::Warning) {
                warnings.push_back(message);
            }
        });
    }
    void TearDown() override { Log::SetSink(previousSink); }
    fs::path File() const { return dir.Path() / "records.json"; }

    TempDirectory dir;
    std::vector<std::string> warnings;
    Log::Sink previousSink;
};

TEST_F(LevelRecordsTest, ARecordNeverFallsAndScoreAndStarsRiseEachOnItsOwn) {
    LevelRecords records(dir.Path());
    EXPECT_EQ(records.For(3), (LevelRecords::Best{0, 0}));
    EXPECT_TRUE(records.Record(3, 1200, 1));
    EXPECT_FALSE(records.Record(3, 800, 1));
    EXPECT_TRUE(records.Record(3, 900, 3));  // fewer points, more stars
    EXPECT_EQ(records.For(3), (LevelRecords::Best{1200, 3}));
    EXPECT_FALSE(records.Record(0, 5000, 3));
    EXPECT_TRUE(records.All().size() == 1);

    const LevelRecords reread(dir.Path());
    EXPECT_EQ(reread.For(3), (LevelRecords::Best{1200, 3}));
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
}

TEST_F(LevelRecordsTest, ACorruptFileIsSetAsideWithAWarningAndPlayGoesOn) {
    for (const char* text : {"{\"3\": {\"score\": 5}", "[1, 2]", "{\"x\": {\"score\": 1, \"stars\": 1}}",
                             "{\"3\": {\"score\": -1, \"stars\": 1}}", "{\"3\": {\"score\": 1.5, \"stars\": 1}}"}) {
        SCOPED_TRACE(text);
        warnings.clear();
        ASSERT_TRUE(TextFile::WriteAtomically(File(), text));
        LevelRecords records(dir.Path());
        EXPECT_TRUE(records.All().empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr("records.json.bad"));
        std::string kept;
        ASSERT_TRUE(TextFile::Read(File().string() + ".bad", &kept));
        EXPECT_EQ(kept, text);
        EXPECT_FALSE(fs::exists(File()));
        records.Record(1, 10, 1);  // a fresh file takes its place
        EXPECT_EQ(LevelRecords(dir.Path()).For(1), (LevelRecords::Best{10, 1}));
        fs::remove(File());
    }
}

TEST_F(LevelRecordsTest, TheSharedRecordsFollowTheDataDirectoryTheHostOpens) {
    LevelRecords::Use(dir.Path());
    LevelRecords::Current().Record(7, 300, 2);
    LevelRecords::Use(std::nullopt);
    EXPECT_TRUE(LevelRecords::Current().All().empty());
    LevelRecords::Use(dir.Path());
    EXPECT_EQ(LevelRecords::Current().For(7), (LevelRecords::Best{300, 2}));
    LevelRecords::Use(std::nullopt);
}

TEST(LevelThumbnailTest, EachCellIsOnePixelInTheColourOfItsCode) {
    LevelThumbnail painter;
    painter.maxX = 4;
    painter.maxY = 3;
    painter.ground = {{{0, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}}};
    painter.enemies = {{{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}}};
    painter.floor = {0, 0, 0, 1};
    LevelData level;
    level.data = {1, 0, 2, 3, 4, 5, 9, 1, 1, 1, 1, 1};  // index x * maxY + y
    const auto picture = painter.Paint(level, 4);  // 4 mod 3 = 1: the desert's ground
    ASSERT_EQ(picture->width, 4);
    EXPECT_EQ(picture->At(0, 0), painter.ground[1]);
    EXPECT_EQ(picture->At(0, 1), painter.floor);
    EXPECT_EQ(picture->At(0, 2), painter.enemies[0]);
    EXPECT_EQ(picture->At(1, 0), painter.enemies[1]);
    EXPECT_EQ(picture->At(1, 1), painter.enemies[2]);
    EXPECT_EQ(picture->At(1, 2), painter.enemies[3]);
    EXPECT_EQ(picture->At(2, 0), painter.floor);  // an unknown code stays open, as on the board
    EXPECT_EQ(painter.Paint(level, 3)->At(0, 0), painter.ground[0]);
}

TEST(LevelThumbnailTest, AMissingOrBrokenLevelFileGivesNoPicture) {
    const TempDirectory dir;
    fs::create_directories(dir.Path() / "Levels");
    TextFile::WriteAtomically(dir.Path() / "Levels" / "2.json", "{\"data\": [1, 2]}");
    const Assets assets(dir.Path());
    const auto previous = Log::SetSink([](Log::Level, const std::string&) {});
    const LevelThumbnail painter;
    EXPECT_EQ(painter.Make(assets, 1), nullptr);
    EXPECT_EQ(painter.Make(assets, 2), nullptr);
    Log::SetSink(previous);
}
