#include "support/BoardFixture.h"

#include "platform/Random.h"
#include "ui/LevelManager.h"

#include <cstdio>

namespace {
bool LivesInTheOpen(const Balls& ball) {
    const std::string kind = ball.KindName();
    return ball.CollisionID == BaseMap::CM_FILLED && kind != "Harvester" && kind != "SuperBall";
}
}  // namespace

// How often a ball's centre ends a frame inside filled ground, over a minute of every shipped level.
// The reflection tests a cell only once the ball's centre lies within the cell's row or column, so a ball
// that meets a corner of ground on the diagonal can carry its centre into the corner cell; the next
// frame's reflection pushes it out again. So a centre may end single frames inside, never two running.
class BallContainmentTest : public BoardFixture {};

TEST_F(BallContainmentTest, BallCentresNeverStayInsideFilledGround) {
    long frames = 0;
    long inside = 0;
    long twiceRunning = 0;
    for (int level = 1; level <= LevelManager::MaxLevels; ++level) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            Random::Seed(seed);
            StartShipped(level);
            const IntGrid& grid = *Map().Grid;
            std::vector<bool> wasInside(Map().Enemys.size(), false);
            for (int frame = 0; frame < 60 * 60; ++frame) {
                Step(1);
                for (size_t k = 0; k < Map().Enemys.size(); ++k) {
                    const Balls* enemy = Map().Enemys[k].Get();
                    if (!enemy || !LivesInTheOpen(*enemy) || k >= wasInside.size()) {
                        continue;
                    }
                    const Vec3 p = enemy->GetTransform().position;
                    const bool now = grid(static_cast<int>(p.x), static_cast<int>(p.z)) == BaseMap::CM_FILLED;
                    ++frames;
                    inside += now ? 1 : 0;
                    twiceRunning += now && wasInside[k] ? 1 : 0;
                    wasInside[k] = now;
                }
            }
        }
    }
    std::printf("ball frames: %ld, centre inside filled ground at the end of a frame: %ld (%.4f %%)\n", frames,
                inside, 100.0 * static_cast<double>(inside) / static_cast<double>(frames));
    RecordProperty("ballFrames", std::to_string(frames));
    RecordProperty("insideFilled", std::to_string(inside));
    EXPECT_GT(frames, 1000000);
    EXPECT_EQ(twiceRunning, 0);
    EXPECT_LT(inside * 10000, frames);  // rare: well under one frame in ten thousand
}
