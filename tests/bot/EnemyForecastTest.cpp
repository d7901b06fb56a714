#include <gtest/gtest.h>

#include "BotFixtures.h"
#include "bot/EnemyForecast.h"

namespace {
size_t StepAt(float seconds) {
    return static_cast<size_t>(seconds / EnemyForecast::kStep);
}
}  // namespace

TEST(EnemyForecast, BallsTurnBackOffTheGroundAhead) {
    BotView view = RingBoard(12, 8);
    const BotEnemy ball = BallAt(5.5f, 4.5f, 7, 0);
    const std::vector<Vec2> path = EnemyForecast::Path(view, ball);
    ASSERT_EQ(path.size(), static_cast<size_t>(EnemyForecast::kSlots * EnemyForecast::kSubSteps));
    float furthest = 0;
    for (const Vec2& p : path) {
        furthest = std::max(furthest, p.x);
        EXPECT_GE(p.x, 1.0f);  // the left edge turns it back as well
    }
    EXPECT_LT(furthest, 11.0f - 0.7f);  // the ring starts at x = 11 and the ball is 0.8 wide each way
    EXPECT_GT(furthest, 10.0f);
    EXPECT_LT(path[StepAt(1.0f)].x, path[StepAt(0.8f)].x);  // on its way back by then
    EXPECT_FLOAT_EQ(path[StepAt(1.0f)].y, 4.5f);
}

TEST(EnemyForecast, ClearanceIsSmallWhereAndWhenTheBallPasses) {
    BotView view = RingBoard(12, 8);
    view.enemies.push_back(BallAt(5.5f, 4.5f, 7, 0));
    const EnemyForecast forecast(view);
    EXPECT_LT(forecast.Clearance({10, 4}, 0.5f, 0.8f), 0.6f);                  // at the wall as it turns
    EXPECT_GT(forecast.Clearance({10, 4}, 0.0f, 0.2f), 2.5f);                  // not there yet
    EXPECT_GT(forecast.Clearance({2, 1}, 0.0f, 0.3f), 3.0f);                   // far from its line
    EXPECT_EQ(forecast.Clearance({50, 50}, 0.0f, 1.0f), EnemyForecast::kFar);  // off the board
}
