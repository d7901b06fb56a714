#include <gtest/gtest.h>

#include <algorithm>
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

// Almost all ground, a ball boxed in a small pocket: no cut is safe, but a time pickup far along the
// ground is worth the walk when the clock runs low.
TEST(ExcursionPlanner, WalksFarAlongTheGroundForATimePickup) {
    BotView view = RingBoard(48, 24);
    std::fill(view.cells.begin(), view.cells.end(), 1);
    for (int x = 2; x <= 4; ++x) {
        for (int y = 20; y <= 22; ++y) {
            view.cells[static_cast<size_t>(view.Index({x, y}))] = 0;
        }
    }
    view.enemies.push_back(BallAt(3.5f, 21.5f, 0, 0));
    view.cutter = {24, 0};
    view.timeLeft = 15;
    view.pickups.push_back({"TimeBonus", {46, 23}});  // over forty steps away
    const EnemyForecast forecast(view);
    ExcursionPlanner planner(view, forecast, kSafe);
    const std::optional<BotPlan> plan = planner.FromGround();
    ASSERT_TRUE(plan);
    ExpectDrivable(view, *plan);
    const Cell end = plan->path.back();
    EXPECT_TRUE(end.x >= 45 && end.x <= 46 && end.y >= 22 && end.y <= 23) << end.x << "," << end.y;
}
