#include <gtest/gtest.h>

#include "BotFixtures.h"
#include "bot/CapturePreview.h"

namespace {
// A vertical trail at x = 5 across a 12 x 8 ring board: 10 x 6 open cells, 6 on the trail, 24 left, 30 right.
std::vector<Cell> Wall() {
    std::vector<Cell> trail;
    for (int y = 1; y <= 6; ++y) {
        trail.push_back({5, y});
    }
    return trail;
}
}  // namespace

TEST(CapturePreview, FillsEveryRegionTheTrailTouchesThatHoldsNoEnemy) {
    const BotView view = RingBoard(12, 8);
    struct Case {
        std::vector<Cell> enemies;
        int gain;
    };
    const std::vector<Case> cases{
        {{}, 60},               // no enemy: everything
        {{{2, 3}}, 6 + 30},     // an enemy on the left: the trail and the right side
        {{{9, 5}}, 6 + 24},     // on the right: the trail and the left
        {{{2, 3}, {9, 5}}, 6},  // on both sides: only the trail itself
        {{{0, 0}}, 60},         // an enemy on the ground stops no fill
    };
    for (const Case& c : cases) {
        CapturePreview preview(view);
        EXPECT_EQ(preview.Gain(Wall(), c.enemies), c.gain) << "enemies: " << c.enemies.size();
    }
}

TEST(CapturePreview, RepeatedCallsForgetTheLastTrail) {
    const BotView view = RingBoard(12, 8);
    CapturePreview preview(view);
    EXPECT_EQ(preview.Gain(Wall(), {{2, 3}}), 36);
    // A short stub out of the bottom edge closes nothing off: just its own two cells.
    EXPECT_EQ(preview.Gain({{3, 1}, {3, 2}}, {{2, 3}}), 2);
    EXPECT_EQ(preview.Gain(Wall(), {{9, 5}}), 30);
}
