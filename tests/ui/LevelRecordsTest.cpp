/*
 * Checks how best scores and stars are kept on disk and how a level's cells become a small
 * picture. The record tests write through one LevelRecords object and read back through a new one
 * on the same directory, so they see the file and not memory. The picture tests paint a hand-made
 * 5 by 5 level and compare single pixels, then try level files that cannot be used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "kinds/EnemyKinds.h"
#include "kinds/ThemeKinds.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "ui/LevelRecords.h"
#include "ui/LevelThumbnail.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class LevelRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to put the former sink back before the
        // fixture is destroyed.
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
    // Level 0 is refused however good the result, and leaves no entry behind.
    EXPECT_FALSE(records.Record(0, 5000, 3));
    EXPECT_TRUE(records.All().size() == 1);

    // A second object on the same directory has only the file to go by, which shows that Record
    // has already written it.
    const LevelRecords reread(dir.Path());
    EXPECT_EQ(reread.For(3), (LevelRecords::Best{1200, 3}));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no temporary file stays behind";
}

TEST_F(LevelRecordsTest, ACorruptFileIsSetAsideWithAWarningAndPlayGoesOn) {
    // In turn: an object that is never closed, an array at the top, a key that is not a number, a
    // negative score and a fractional score. The last three are valid JSON, so parsing alone would
    // not catch them.
    for (const char* text :
         {"{\"3\": {\"score\": 5}", "[1, 2]", "{\"x\": {\"score\": 1, \"stars\": 1}}",
          "{\"3\": {\"score\": -1, \"stars\": 1}}", "{\"3\": {\"score\": 1.5, \"stars\": 1}}"}) {
        SCOPED_TRACE(text);
        warnings.clear();
        ASSERT_TRUE(TextFile::WriteAtomically(File(), text));
        LevelRecords records(dir.Path());
        EXPECT_TRUE(records.All().empty());
        ASSERT_EQ(warnings.size(), 1u);
        const auto copies = TextFile::SetAsideCopies(File());
        ASSERT_EQ(copies.size(), 1u);
        // The warning has to name the copy, so that a player can find the old records again.
        EXPECT_THAT(warnings[0], HasSubstr(copies[0].string()));
        std::string kept;
        ASSERT_TRUE(TextFile::Read(copies[0], &kept));
        EXPECT_EQ(kept, text);
        // Removed so that the next round again finds exactly one copy.
        fs::remove(copies[0]);
        EXPECT_FALSE(fs::exists(File()));
        records.Record(1, 10, 1);  // a fresh file takes its place
        EXPECT_EQ(LevelRecords(dir.Path()).For(1), (LevelRecords::Best{10, 1}));
        fs::remove(File());
    }
}

TEST_F(LevelRecordsTest, TheSharedRecordsFollowTheDataDirectoryTheHostOpens) {
    LevelRecords::Use(dir.Path());
    LevelRecords::Current().Record(7, 300, 2);
    // Without a directory the shared records start empty; opening the same directory again brings
    // level 7 back from its file.
    LevelRecords::Use(std::nullopt);
    EXPECT_TRUE(LevelRecords::Current().All().empty());
    LevelRecords::Use(dir.Path());
    EXPECT_EQ(LevelRecords::Current().For(7), (LevelRecords::Best{300, 2}));
    // The shared records outlive this test, so they are let go of before the temporary directory
    // is deleted.
    LevelRecords::Use(std::nullopt);
}

// One pixel a cell; an enemy is a cross over the open floor round it, never over ground.
TEST(LevelThumbnailTest, CellsTakeTheColourOfTheirCodeAndEnemiesACross) {
    LevelThumbnail painter;
    painter.maxX = 5;
    painter.maxY = 5;
    painter.floor = {0, 0, 0, 1};
    LevelData level;
    level.data.assign(25, 0);
    // Cells are stored column by column: (2, 3) is index 2 * 5 + 3 = 13.
    const auto put = [&level](int x, int y, int code) { level.data[static_cast<size_t>(x * 5 + y)] = code; };
    put(0, 0, 1);
    put(2, 2, 2);
    // Ground directly beside the ball, where one arm of its cross would otherwise fall.
    put(2, 3, 1);
    put(4, 4, 9);  // a code the loader does not know leaves the cell open
    put(4, 0, 5);
    put(0, 4, 3);
    const auto picture = painter.Paint(level, 4);  // 4 mod 3 = 1: the desert's ground
    ASSERT_EQ(picture->width, 5);
    ASSERT_EQ(picture->height, 5);
    // Storing a colour can round its channels, so expected colours take the same way through a
    // buffer before they are compared.
    const auto stored = [](const Color& c) {  // as a picture's bytes hold it
        PixelBuffer one(1, 1);
        one.Set(0, 0, c);
        return one.At(0, 0);
    };
    const Color ball = stored(EnemyKinds::Of(EnemyKind::Ball).colour);
    const Color heavy = stored(EnemyKinds::Of(EnemyKind::Heavy).colour);
    const Color super = stored(EnemyKinds::Of(EnemyKind::Super).colour);
    const Color ground = stored(ThemeKinds::Of(ThemeKind::Desert).ground[0]);
    struct Expect {
        int x, y;
        Color colour;
    };
    // The ball at (2, 2) colours its three open neighbours but not the ground at (2, 3). The
    // enemies in the corners (4, 0) and (0, 4) have arms that would leave the picture, and these
    // must be cut off.
    for (const Expect& e : {Expect{0, 0, ground},
                            {2, 2, ball},
                            {1, 2, ball},
                            {3, 2, ball},
                            {2, 1, ball},
                            {2, 3, ground},
                            {4, 4, painter.floor},
                            {1, 1, painter.floor},
                            {4, 0, super},
                            {3, 0, super},
                            {4, 1, super},
                            {0, 4, heavy},
                            {0, 3, heavy}}) {
        EXPECT_EQ(picture->At(e.x, e.y), e.colour) << e.x << "," << e.y;
    }
    // 3 mod 3 = 0 picks the meadow, so the same cells take another ground colour.
    EXPECT_EQ(painter.Paint(level, 3)->At(0, 0), stored(ThemeKinds::Of(ThemeKind::Meadow).ground[0]));
}

TEST(LevelThumbnailTest, AMissingOrBrokenLevelFileGivesNoPicture) {
    const TempDirectory dir;
    fs::create_directories(dir.Path() / "Levels");
    // Level 2 exists but holds two cells, far too few for a board; level 1 has no file at all.
    TextFile::WriteAtomically(dir.Path() / "Levels" / "2.json", "{\"data\": [1, 2]}");
    const Assets assets(dir.Path());
    // Messages about the broken files are expected here and are kept out of the test output.
    const auto previous = Log::SetSink([](Log::Level, const std::string&) {});
    const LevelThumbnail painter;
    EXPECT_EQ(painter.Make(assets, 1), nullptr);
    EXPECT_EQ(painter.Make(assets, 2), nullptr);
    Log::SetSink(previous);
}
