/*
 * Tests the full generated set of levels rather than single boards. The suite designs the levels
 * once into a shared static vector that the tests read, and one test designs a second set to
 * compare with it. Together they cover the validator's rules, repeatability, the committed files
 * and how enemies build up over the set.
 */
#include "LevelDesigner.h"
#include "LevelFile.h"
#include "LevelRules.h"
#include "LevelValidator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LevelDesignerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { levels = LevelDesigner().DesignAll(); }
    static std::vector<LevelCanvas> levels;
};

std::vector<LevelCanvas> LevelDesignerTest::levels;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives empty text, so a missing level shows up as a mismatch in
    // the caller.
    text << in.rdbuf();
    return text.str();
}

int EnemyCount(const LevelCanvas& canvas) {
    int total = 0;
    for (const CellCode kind : CellCodes::kEnemies) {
        total += canvas.Count(kind);
    }
    return total;
}

} // namespace

TEST_F(LevelDesignerTest, EveryLevelPassesTheValidator) {
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(LevelRules::LevelCount));
    for (const std::string& problem : LevelValidator().CheckSet(levels)) {
        ADD_FAILURE() << problem;
    }
}

TEST_F(LevelDesignerTest, DesigningAgainGivesTheSameLevels) {
    EXPECT_EQ(LevelDesigner().DesignAll(), levels);
}

// The shipped files must be what the generator makes today; regenerate them with `make levels`.
TEST_F(LevelDesignerTest, CommittedLevelFilesAreUpToDate) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string path = std::string(LEVELGEN_ASSET_DIR) + "/" + std::to_string(i + 1) + ".json";
        EXPECT_EQ(ReadFile(path), LevelFile::ToJson(levels[i])) << path << " is stale or missing";
    }
}

// The validator only forbids kinds too early; the designer must also bring each one in on time.
TEST_F(LevelDesignerTest, EachEnemyKindArrivesOnItsLevel) {
    for (const CellCode kind : CellCodes::kEnemies) {
        // Zero means not found yet, and the search ends once it is replaced; a kind missing from
        // the whole set is compared as 0.
        int first = 0;
        for (std::size_t i = 0; i < levels.size() && first == 0; ++i) {
            first = levels[i].Count(kind) > 0 ? static_cast<int>(i) + 1 : 0;
        }
        EXPECT_EQ(first, LevelRules::FirstLevelFor(kind)) << "kind " << static_cast<int>(kind);
    }
}

TEST_F(LevelDesignerTest, EnemyNumbersNeverDrop) {
    // Starts at the second level, as a level is compared with the one before it; equal counts
    // pass.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(EnemyCount(levels[i]), EnemyCount(levels[i - 1])) << "level " << i + 1;
    }
}
