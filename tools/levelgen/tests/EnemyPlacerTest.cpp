/*
 * Runs EnemyPlacer on hand-made boards and checks the result against LevelRules. The tests build a
 * canvas with its border strip, shape it with filled or cleared rectangles, and pass it with a
 * seeded generator to the placer, which writes onto that same canvas. The outcome is read from
 * Place's return value and from the canvas itself.
 */
#include "EnemyPlacer.h"
#include "LevelRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>


TEST(EnemyPlacerTest, PlacesEveryKindOnALegalCell) {
    const std::vector<CellCode> kinds{CellCode::Harvester, CellCode::Harvester, CellCode::SuperBall,
                                      CellCode::HeavyBall, CellCode::HeavyBall, CellCode::Ball,
                                      CellCode::Ball,      CellCode::Ball,      CellCode::Ball};
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        LevelCanvas canvas = LevelCanvas::WithStrip();
        canvas.FillRect({20, 15, 24, 18});
        SplitMix64 rng(seed);
        ASSERT_TRUE(EnemyPlacer(canvas, rng).Place(kinds));
        const std::vector<CellPoint> enemies = canvas.EnemyCells();
        ASSERT_EQ(enemies.size(), kinds.size());
        EXPECT_EQ(canvas.Count(CellCode::Harvester), 2);
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_TRUE(LevelRules::FitsEnemy(canvas, enemies[i], canvas.At(enemies[i])));
            // Starting at i + 1 compares a pair once and skips comparing a cell with itself.
            for (std::size_t j = i + 1; j < enemies.size(); ++j) {
                EXPECT_FALSE(LevelRules::TooClose(enemies[i], enemies[j]));
            }
        }
    }
}

// A 3x3 pocket fits a ball but no harvester, which needs 5x5.
TEST(EnemyPlacerTest, FailsWhenAKindHasNoRoom) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    // Fills the whole field inside the 3-cell strip, so the pocket cleared next is the only open
    // ground.
    canvas.FillRect({3, 3, 58, 42});
    canvas.ClearRect({40, 30, 3, 3});
    SplitMix64 rng(3);
    EXPECT_FALSE(EnemyPlacer(canvas, rng).Place({CellCode::Harvester}));
    EXPECT_TRUE(EnemyPlacer(canvas, rng).Place({CellCode::Ball}));
    EXPECT_EQ(canvas.At(41, 31), CellCode::Ball);
}

// In a 4x3 pocket a ball fits on two cells only, and they touch: a second ball must not fit.
TEST(EnemyPlacerTest, NeverPutsEnemiesNextToEachOther) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    canvas.FillRect({3, 3, 58, 42});
    canvas.ClearRect({40, 30, 4, 3});
    SplitMix64 rng(0);
    EXPECT_FALSE(EnemyPlacer(canvas, rng).Place({CellCode::Ball, CellCode::Ball}));
    // The ball placed before the failure stays on the canvas: a false result does not mean an
    // untouched board.
    EXPECT_EQ(canvas.Count(CellCode::Ball), 1);
}
