/*
 * Checks the forecast of where enemies will be and how close they come to a cell during a span of
 * time. Simple boards pin down the path of one ball and the clearance around it. Busier boards are
 * then compared with a plain reference that fills a table of cells by time slots from the same
 * paths, and the two must agree exactly. The reference shares the path, drift and reach of the
 * forecast, so it tests the bookkeeping on top of them, while the path itself is tested by the
 * first case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "BotFixtures.h"
#include "bot/EnemyForecast.h"

namespace {
// Turns a time into an index into a path. The cast drops the fraction, so a time between two steps
// gives the earlier one.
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
    // From 5.5 to the turn near 10.2 is 4.7 cells, about 0.67 s at speed 7. Both samples come
    // after that, at roughly 9.3 and 7.9, so the later one must be further left.
    EXPECT_LT(path[StepAt(1.0f)].x, path[StepAt(0.8f)].x);  // on its way back by then
    EXPECT_FLOAT_EQ(path[StepAt(1.0f)].y, 4.5f);
}

TEST(EnemyForecast, ClearanceIsSmallWhereAndWhenTheBallPasses) {
    BotView view = RingBoard(12, 8);
    view.enemies.push_back(BallAt(5.5f, 4.5f, 7, 0));
    const EnemyForecast forecast(view);
    EXPECT_LT(forecast.Clearance({10, 4}, 0.5f, 0.8f), 0.6f);                  // at the wall as it turns
    // Time is counted in whole slots of 0.1 s, as in TableClearance, so a span ending at 0.2 takes
    // in the ball until almost 0.3 s. By then it is near x = 7.6, about 2.9 from the cell's centre
    // at 10.5, which is why the bound is 2.5 and not the 3.6 that 0.2 s alone would give.
    EXPECT_GT(forecast.Clearance({10, 4}, 0.0f, 0.2f), 2.5f);                  // not there yet
    EXPECT_GT(forecast.Clearance({2, 1}, 0.0f, 0.3f), 3.0f);                   // far from its line
    EXPECT_EQ(forecast.Clearance({50, 50}, 0.0f, 1.0f), EnemyForecast::kFar);  // off the board
}

namespace {
constexpr int kSlots = EnemyForecast::kSlots;

// Every enemy's approach to every cell in every slot, worked out for the whole board at once.
std::vector<float> WholeTable(const BotView& view) {
    // Each cell owns kSlots entries in a row. An entry that no enemy comes within reach of keeps
    // kFar.
    std::vector<float> table(view.cells.size() * kSlots, EnemyForecast::kFar);
    const int reach = static_cast<int>(EnemyForecast::kReach);
    for (const BotEnemy& enemy : view.enemies) {
        const std::vector<Vec2> path = EnemyForecast::Path(view, enemy);
        for (size_t i = 0; i < path.size(); ++i) {
            // The margin grows with the time looked ahead, so the same distance counts for less
            // the later it is, at a rate set by the kind of motion.
            const float margin =
                EnemyForecast::Drift(enemy.motion) * (static_cast<float>(i) * EnemyForecast::kStep);
            const Cell centre{static_cast<int>(std::floor(path[i].x)),
                              static_cast<int>(std::floor(path[i].y))};
            for (int x = 0; x < view.width; ++x) {
                for (int y = 0; y < view.height; ++y) {
                    // Reach is a square of whole cells around the enemy's cell, not a circle.
                    // Corner cells inside the square get a real distance, and the forecast has to
                    // draw the same limit or the exact comparison fails.
                    if (std::abs(x - centre.x) > reach || std::abs(y - centre.y) > reach) {
                        continue;
                    }
                    const float dx = static_cast<float>(x) + 0.5f - path[i].x;
                    const float dy = static_cast<float>(y) + 0.5f - path[i].y;
                    // Distances are measured for an enemy of radius 0.8. One of 1.2 counts as 0.4
                    // nearer and one of 0.6 as 0.2 further away; the result can drop below zero.
                    const float d = std::sqrt(dx * dx + dy * dy) - margin - (enemy.radius - 0.8f);
                    // The integer division folds kSubSteps path points into one slot, and the
                    // minimum keeps the closest of them over all enemies.
                    float& entry = table[static_cast<size_t>(view.Index({x, y}) * kSlots) +
                                         i / EnemyForecast::kSubSteps];
                    entry = std::min(entry, d);
                }
            }
        }
    }
    return table;
}

float TableClearance(const BotView& view, const std::vector<float>& table, const Cell& c, float from,
                     float to) {
    // Both ends of a span are included as whole slots: 0.35 to 0.95 reads slots 3 to 9. A start
    // before zero is clamped to the first slot and an end past the forecast to the last.
    const auto slot = [](float t) {
        return std::clamp(static_cast<int>(std::floor(t / 0.1f)), 0, kSlots - 1);
    };
    float least = EnemyForecast::kFar;
    for (int s = slot(from); s <= slot(to); ++s) {
        least = std::min(least, table[static_cast<size_t>(view.Index(c) * kSlots + s)]);
    }
    return least;
}

BotEnemy Moving(BotMotion motion, float x, float y, float vx, float vy, float radius = 0.8f) {
    BotEnemy enemy = BallAt(x, y, vx, vy);
    enemy.motion = motion;
    enemy.radius = radius;
    return enemy;
}

// Boards with balls of two sizes, a bomb rolling off the board's edge, a harvester, pockets of ground.
std::vector<BotView> ForecastBoards() {
    BotView single = RingBoard(24, 16);
    single.enemies.push_back(BallAt(6.3f, 4.1f, 6.5f, 3.7f));
    BotView busy = RingBoard(40, 28);
    FillGround(busy, 10, 8, 6, 5);
    FillGround(busy, 24, 16, 3, 9);
    busy.enemies = {BallAt(8.3f, 6.7f, 7, 3.1f), Moving(BotMotion::Bouncing, 30.2f, 20.5f, -5.5f, -6, 1.2f),
                    BallAt(1.6f, 1.6f, -0.3f, -0.2f), Moving(BotMotion::Rolling, 0.5f, 14.2f, -5, 2, 0.6f),
                    Moving(BotMotion::Walking, 20.5f, 0.5f, 2.75f, 0, 1.0f)};
    // The order matters, as CentresFollowEachEnemysPath takes the busy board by its index 1. The
    // last board has no enemies, so its clearance must be kFar everywhere.
    return {single, busy, RingBoard(12, 8)};
}
}  // namespace

// Asked cell by cell and a little ahead at a time, in either order, the forecast says what working out
// the whole board for all ten seconds says.
TEST(EnemyForecast, AnswersAsTheWholeBoardWorkedOutAtOnceWould) {
    // The spans include one starting before zero, one running past the end, ones that overlap and
    // ones that begin or end inside a slot.
    const std::vector<std::pair<float, float>> spans{
        {0, 0.05f}, {-0.3f, 0.2f}, {0.35f, 0.95f}, {2.04f, 2.61f}, {4.2f, 9.9f}, {0, 10}, {9.95f, 30}};
    for (const BotView& view : ForecastBoards()) {
        const std::vector<float> table = WholeTable(view);
        for (const bool shortFirst : {true, false}) {
            // One forecast answers all the spans, so what was asked earlier must not change a
            // later answer.
            const EnemyForecast forecast(view);
            int wrong = 0;
            for (size_t k = 0; k < spans.size(); ++k) {
                const auto [from, to] = spans[shortFirst ? k : spans.size() - 1 - k];
                for (int x = 0; x < view.width; ++x) {
                    for (int y = 0; y < view.height; ++y) {
                        const float expected = TableClearance(view, table, {x, y}, from, to);
                        // The floats are compared exactly, so WholeTable has to keep its order of
                        // arithmetic. Every mismatch is counted, but only the first three are
                        // printed.
                        if (forecast.Clearance({x, y}, from, to) != expected && ++wrong <= 3) {
                            ADD_FAILURE() << view.width << "x" << view.height << " cell " << x << "," << y
                                          << " from " << from << " to " << to << ": " << expected;
                        }
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(EnemyForecast, CentresFollowEachEnemysPath) {
    const BotView view = ForecastBoards()[1];
    const EnemyForecast forecast(view);
    ASSERT_EQ(forecast.Enemies(), view.enemies.size());
    for (size_t e = 0; e < view.enemies.size(); ++e) {
        const std::vector<Vec2> path = EnemyForecast::Path(view, view.enemies[e]);
        // The steps jump from late to first and then run backwards over neighbours, so a centre
        // must not depend on being asked for in order.
        for (const size_t step : {size_t{399}, size_t{0}, size_t{41}, size_t{40}, size_t{39}, size_t{170}}) {
            EXPECT_EQ(forecast.Centre(e, step), path[step]) << "enemy " << e << " step " << step;
        }
        // A step past the end of the path gives its last point.
        EXPECT_EQ(forecast.Centre(e, 5000), path.back());
    }
}
