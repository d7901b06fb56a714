#include "support/BoardFixture.h"

#include "enemies/BallsBomba.h"
#include "platform/Random.h"
#include "ui/LevelManager.h"

#include <cstdio>
#include <map>

namespace {
bool LivesInTheOpen(const Balls& ball) {
    const std::string kind = ball.KindName();
    return ball.CollisionID == BaseMap::CM_FILLED && kind != "Harvester" && kind != "SuperBall";
}

// The sanitizer build is many times slower: it runs every few levels on one seed, the normal build the
// whole sample.
#ifdef VELNA_SANITIZED
constexpr int kLevelStep = 4;
const std::vector<uint32_t> kSeeds{1};
#else
constexpr int kLevelStep = 1;
const std::vector<uint32_t> kSeeds{1, 2, 3};
#endif
constexpr long kSampleShare = kLevelStep * 3;  // how many times smaller than the full sample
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
    for (int level = 1; level <= LevelManager::MaxLevels; level += kLevelStep) {
        for (uint32_t seed : kSeeds) {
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
    EXPECT_GT(frames, 1000000 / kSampleShare);
    EXPECT_EQ(twiceRunning, 0);
    EXPECT_LT(inside * 10000, frames);  // rare: well under one frame in ten thousand
}

// Two minutes of the levels that drop bombs among their balls: a landed bomb rolls at height 3 and a ball
// at the height it started at, whatever they run into, and none leaves the board.
TEST_F(BallContainmentTest, BombsAndBallsKeepTheirHeightsOnTheBoard) {
    long bombFrames = 0;
    long ballFrames = 0;
    long wrong = 0;
    for (int level = 21; level <= 60; level += kLevelStep) {
        for (uint32_t seed : kSeeds) {
            Random::Seed(seed);
            StartShipped(level);
            Step(1);  // a harvester settles onto the ground it walks on
            std::map<const Balls*, float> startHeight;
            for (const Ref<Balls>& enemy : Map().Enemys) {
                startHeight[enemy.Get()] = enemy->GetTransform().position.y;
            }
            for (int frame = 1; frame < 2 * 60 * 60; ++frame) {
                Step(1);
                for (const Ref<Balls>& enemy : Map().Enemys) {
                    const Vec3 p = enemy->GetTransform().position;
                    const auto* bomb = dynamic_cast<const BallsBomba*>(enemy.Get());
                    // A bomb may roll one frame's travel past the edge before the board turns it back.
                    const float r = enemy->Radius;
                    bool ok = p.x >= -r && p.x <= 64 + r && p.z >= -r && p.z <= 48 + r;
                    if (bomb && !bomb->IsBegun()) {
                        ok = ok && p.y == 12;  // dropped this frame
                    } else if (bomb) {
                        ok = ok && (bomb->Falling ? p.y > 3 && p.y < 12 : p.y == 3 && enemy->velocity.y == 0);
                        bombFrames += bomb->Falling ? 0 : 1;
                    } else {
                        ok = ok && p.y == startHeight.at(enemy.Get());
                        ++ballFrames;
                    }
                    if (!ok && wrong++ < 5) {
                        ADD_FAILURE() << "level " << level << " seed " << seed << " frame " << frame << ": "
                                      << enemy->KindName() << " at " << ::testing::PrintToString(p);
                    }
                }
            }
        }
    }
    std::printf("landed bomb frames: %ld, ball frames: %ld, off their height or the board: %ld\n", bombFrames,
                ballFrames, wrong);
    RecordProperty("landedBombFrames", std::to_string(bombFrames));
    RecordProperty("ballFrames", std::to_string(ballFrames));
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(bombFrames, 1000000 / kSampleShare);
}
