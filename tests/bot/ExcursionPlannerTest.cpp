#include <gtest/gtest.h>

#include <cstdlib>

#include "BotFixtures.h"
#include "bot/ExcursionPlanner.h"

namespace {
constexpr float kSafe = 1.6f;

bool Neighbours(const Cell& a, const Cell& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

// A route the cutter can drive: from its cell, one step at a time, ending on the ground, with no open
// cell twice and none on the old trail.
void ExpectDrivable(const BotView& view, const BotPlan& plan) {
    ASSERT_GE(plan.path.size(), 2u);
    EXPECT_EQ(plan.path.front(), view.cutter);
    EXPECT_TRUE(view.Ground(plan.path.back()));
    for (size_t i = 1; i < plan.path.size(); ++i) {
        EXPECT_TRUE(Neighbours(plan.path[i - 1], plan.path[i])) << "step " << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(view.Open(plan.path[i]) && plan.path[i] == plan.path[j])
                << "crosses itself at " << i;
        }
        for (const Cell& old : view.trail) {
            EXPECT_FALSE(plan.path[i] == old) << "runs into the trail at " << i;
        }
    }
}
}  // namespace

TEST(ExcursionPlanner, FromTheGroundCutsOffTheSideAwayFromTheBall) {
    BotView view = RingBoard(24, 16);
    view.enemies.push_back(BallAt(20.5f, 12.5f, 0, 0.5f));  // slow, in the top right corner
    const EnemyForecast forecast(view);
    ExcursionPlanner planner(view, forecast, kSafe);
    const std::optional<BotPlan> plan = planner.FromGround();
    ASSERT_TRUE(plan);
    ExpectDrivable(view, *plan);
    EXPECT_GE(plan->clearance, kSafe);
    // Far more than the trail: it closes off open space, and none of it round the ball.
    EXPECT_GT(plan->gain, 40);
    for (const Cell& c : plan->path) {
        EXPECT_GT(std::abs(c.x - 20) + std::abs(c.y - 12), 2);
    }
}

TEST(ExcursionPlanner, NoCutWhenEveryWayOutPassesABall) {
    BotView view = RingBoard(5, 5);  // three by three open cells with a ball in the middle
    view.enemies.push_back(BallAt(2.5f, 2.5f, 0, 0));
    const EnemyForecast forecast(view);
    ExcursionPlanner planner(view, forecast, 2.5f);
    EXPECT_FALSE(planner.FromGround());
    const BotPlan shelter = planner.Shelter();
    ASSERT_FALSE(shelter.path.empty());
    EXPECT_EQ(shelter.path.front(), view.cutter);
    for (const Cell& c : shelter.path) {
        EXPECT_TRUE(view.Ground(c));
    }
}

TEST(ExcursionPlanner, OutInTheOpenItTurnsAwayFromABallCrossingItsWay) {
    BotView view = RingBoard(24, 16);
    view.cutter = {12, 5};
    view.moving = true;
    view.heading = BotDir::Up;
    view.trail = {{12, 1}, {12, 2}, {12, 3}, {12, 4}};
    view.enemies.push_back(BallAt(20.5f, 9.5f, -7, 0));  // across the way ahead, soon
    const EnemyForecast forecast(view);
    ExcursionPlanner planner(view, forecast, kSafe);
    const std::optional<BotPlan> plan = planner.BackToGround();
    ASSERT_TRUE(plan);
    ExpectDrivable(view, *plan);
    for (const Cell& c : plan->path) {
        EXPECT_LT(c.y, 9) << "crosses the ball's line at " << c.x;
    }
    EXPECT_GT(plan->clearance, ExcursionPlanner::kContact);
}
