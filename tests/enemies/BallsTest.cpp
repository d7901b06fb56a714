/*
 * Checks how Balls start, travel, bounce off cells, push each other apart and clear pickups. The
 * fixture begins with an all-empty level, and the wall tests write cells straight into TmpGrid,
 * place a ball by hand and call CollisionWithMap, so the expected result follows from a few known
 * numbers. Stepping the engine moves the balls and remakes TmpGrid, so tests that need both a step
 * and a hand-made contact step first and set cells, position and velocity afterwards. Sounds are
 * counted from the recording audio device, which is cleared just before the call being measured.
 */
#include "support/BoardFixture.h"

#include "presentation/AudioManager.h"
#include "scenes/SceneSound.h"

#include "platform/AudioDevice.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/ComponentOf.h"

#include <cmath>

namespace {
constexpr int F = BaseMap::CM_FILLED;
// CollisionWithMap returns this when nothing was touched. It cannot be mistaken for a contact
// here, because the balls sit at height 1 and a contact point carries the ball's height.
const Vec3 kNoHit{-1, -1, -1};
}  // namespace

// Balls on a board whose collision grid the test writes directly.
class BallsTest : public BoardFixture {
protected:
    // The base SetUp has to run before Start, and the wall clip is made last. Its single sample
    // does not matter: the clip exists so that WallSounds can find it by name.
    void SetUp() override {
        BoardFixture::SetUp();
        Start(std::vector<int>(kW * kH, 0));
        wall = std::make_shared<const AudioClip>(AudioClip{"wall", 22050, {0.0f}});
    }
    // Falls back to the map's Enemy template when none is given. CollisionID is set to the filled
    // code so that filled cells act as walls. The starting velocity is chosen during the ball's
    // first step, so a test that wants its own velocity and also steps must set it after that
    // step.
    Balls& NewBall(float x, float z, const Template& from = nullptr) {
        GameObject& o = engine->ActiveScene()->Instantiate(from ? from : Map().Enemy, {x, 1, z});
        Balls& ball = ComponentOf<Balls>(o);
        ball.CollisionID = F;
        ball.hitWallClip = wall;
        return ball;
    }
    IntGrid& Tmp() { return *Map().TmpGrid; }
    RecordingAudioDevice& Audio() { return static_cast<RecordingAudioDevice&>(engine->Audio()); }
    int WallSounds() const { return static_cast<RecordingAudioDevice&>(engine->Audio()).Count("oneshot", "wall"); }

    ClipRef wall;
};

// Repeats the start for 200 seeds with one ball high and one low on the board. The allowed angles
// lie just outside the arctangents of 2/3 and 3/2 (about 33.7 and 56.3 degrees), so neither axis
// may outweigh the other by more than about one and a half.
TEST_F(BallsTest, StartDirectionIsADiagonalAndBallsLowOnTheBoardHeadDown) {
    int quadrants[4] = {};
    for (int seed = 1; seed <= 200; ++seed) {
        Random::Seed(static_cast<uint32_t>(seed));
        Balls& high = NewBall(30.5f, 30.5f);
        Balls& low = NewBall(30.5f, 10.5f);
        Step(1);
        const Vec3 v = high.velocity;
        EXPECT_NEAR(v.Length(), 1.0f, 1e-5f);
        EXPECT_EQ(v.y, 0);
        // Taking absolute values folds the four quadrants into one, so a single range of angles
        // covers them.
        const double deg = std::atan2(std::fabs(v.z), std::fabs(v.x)) * 180.0 / 3.14159265358979;
        EXPECT_GE(deg, 33.6);
        EXPECT_LE(deg, 56.4);
        // Adds 1 for a positive x and 2 for a positive z: a ball heading to +x and -z is counted
        // in slot 1.
        ++quadrants[(v.x > 0 ? 1 : 0) + (v.z > 0 ? 2 : 0)];
        EXPECT_LT(low.velocity.z, 0) << "seed " << seed;
        engine->ActiveScene()->Destroy(high.Object());
        engine->ActiveScene()->Destroy(low.Object());
    }
    for (const int q : quadrants) {
        // An even spread would put about 50 of the 200 draws in each slot; half of that leaves
        // room for chance.
        EXPECT_GT(q, 25);  // every quadrant is drawn
    }
}

// A direction along z lies on the border of two quadrants, and the table pins which one wins:
// straight +z faces 60 like (1, 0, 1), and straight -z faces -120 like (-1, 0, -1).
TEST_F(BallsTest, FacingFollowsTheLastQuadrantRuleThatHolds) {
    Balls& ball = NewBall(30.5f, 30.5f);
    Step(1);
    const std::vector<std::pair<Vec3, float>> cases{
        {{0, 0, 1}, 60}, {{0, 0, -1}, -120}, {{-1, 0, 1}, -60}, {{1, 0, -1}, 150}, {{1, 0, 1}, 60}, {{-1, 0, -1}, -120},
    };
    // With time stopped the frame still updates the facing, but the ball does not travel. The
    // scale is a static value, so it is put back after the loop.
    Time::timeScale = 0;
    for (const auto& [v, yaw] : cases) {
        ball.velocity = v;
        Step(1);
        EXPECT_NEAR(ball.GetTransform().rotation.Yaw(), yaw, 1e-3f) << v.x << "," << v.z;  // 240 reads as -120
    }
    Time::timeScale = 1;
}

// A three-second frame asks for more travel than the cap allows, so the ball advances by exactly
// one Radius. With the usual 0.8 its centre cannot jump a whole cell of side 1 in one frame.
// oldPos keeps the place the move started from.
TEST_F(BallsTest, ABallNeverTravelsFurtherThanItsRadiusInAFrame) {
    Balls& ball = NewBall(30.5f, 30.5f);
    Step(1);
    ball.velocity = {1, 0, 0};
    const Vec3 start = ball.GetTransform().position;
    Step(1, 3.0f);
    EXPECT_FLOAT_EQ(ball.GetTransform().position.x, start.x + ball.Radius);
    EXPECT_EQ(ball.oldPos, start);
}

TEST_F(BallsTest, SpeedFollowsTheCurveAndTheSlowBonus) {
    Balls& ball = NewBall(30.5f, 30.5f);
    Step(1);
    ball.velocity = {0, 0, 1};
    Player::EnemySpeed->GetBonus(0.5f, 10);
    const float before = ball.GetTransform().position.z;
    Step(1, 0.1f);
    // Frame time, the ball's own speed, the bonus factor 0.5, the shared speed curve and the
    // level's scale are multiplied together. The velocity has length 1, so the change in z is the
    // distance itself.
    const float expected = 0.1f * ball.speed * 0.5f * EnemySpeed::eSpeed * BaseMap::Settings->EnemySpeedScale;
    EXPECT_NEAR(ball.GetTransform().position.z - before, expected, 1e-5f);
}

// The ball touches z = 11, the border shared by both cells, so both report a hit. The first
// reverses x; by the second the ball is already moving away and must not be reversed again, or it
// would head back into the wall.
TEST_F(BallsTest, StackedCellsReflectOnceWithOneSound) {
    Balls& ball = NewBall(0, 0);
    Tmp()(10, 10) = F;
    Tmp()(10, 11) = F;
    ball.GetTransform().position = {11.5f, 1, 11.0f};  // left edge at 10.7 lies in both cells
    ball.velocity = Vec3(-1, 0, 0.2f).Normalized();
    Audio().Clear();
    const Vec3 hit = ball.CollisionWithMap(Map());
    EXPECT_GT(ball.velocity.x, 0);
    EXPECT_FLOAT_EQ(ball.GetTransform().position.x, 11 + ball.Radius);
    // The reported contact is the ball's edge before it was pushed out, 11.5 - 0.8 = 10.7, while
    // the ball itself ends at 11 + 0.8 = 11.8.
    EXPECT_EQ(hit, Vec3(11.5f - ball.Radius, 1, 11.0f));
    EXPECT_EQ(WallSounds(), 1);
}

// Overlap and direction are handled separately: the ball is moved from 11.5 to 11.8 to clear the
// cell, but its velocity is kept because it already points away from the wall.
TEST_F(BallsTest, ABallAlreadyMovingAwayIsOnlyPushedOut) {
    Balls& ball = NewBall(0, 0);
    Tmp()(10, 10) = F;
    ball.GetTransform().position = {11.5f, 1, 10.5f};
    ball.velocity = {1, 0, 0};
    ball.CollisionWithMap(Map());
    EXPECT_EQ(ball.velocity, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(ball.GetTransform().position.x, 11 + ball.Radius);
}

// Both cells hit in one call, and one ball replays its wall hit at most once in a short while.
TEST_F(BallsTest, ACornerCanReflectBothAxesWithOneSound) {
    Balls& ball = NewBall(0, 0);
    Tmp()(10, 11) = F;  // to the left
    Tmp()(11, 10) = F;  // below
    // With a radius of 0.8 the left and lower edges both reach 10.7, one inside each cell. The
    // left cell turns x and the lower cell turns z.
    ball.GetTransform().position = {11.5f, 1, 11.5f};
    ball.velocity = Vec3(-1, 0, -1).Normalized();
    Audio().Clear();
    ball.CollisionWithMap(Map());
    EXPECT_GT(ball.velocity.x, 0);
    EXPECT_GT(ball.velocity.z, 0);
    EXPECT_EQ(WallSounds(), 1);
}

// What counts is the part of the velocity that points into the wall: about 0.51 for the slanted
// case is heard, about 0.10 for the grazing one is not. The waits place the replay interval above
// 0.05 and at most 0.1 seconds.
TEST_F(BallsTest, OnlyARealImpactSoundsAndNotAgainWithinTheReplayInterval) {
    struct Case {
        const char* what;
        Vec3 velocity;
        float wait;  // since the case before
        int sounds;
    };
    const Case cases[] = {
        {"head on", {-1, 0, 0}, 0.1f, 1},
        {"head on again soon", {-1, 0, 0}, 0.05f, 0},
        {"head on again later", {-1, 0, 0}, 0.1f, 1},
        {"at a slant", Vec3(-0.5f, 0, 0.85f).Normalized(), 0.1f, 1},
        {"grazing", Vec3(-0.1f, 0, 1).Normalized(), 0.1f, 0},
        {"moving away, pushed out", {1, 0, 0}, 0.1f, 0},
    };
    Balls& ball = NewBall(0, 0);
    for (const Case& c : cases) {
        // The step lets the replay interval run on, but it also moves the ball, so the contact is
        // set up again after it.
        Step(1, c.wait);
        Tmp()(10, 10) = F;  // the board's step made its collision grid afresh
        ball.GetTransform().position = {11.3f, 1, 10.5f};
        ball.velocity = c.velocity;
        Audio().Clear();
        ball.CollisionWithMap(Map());
        EXPECT_EQ(WallSounds(), c.sounds) << c.what;
    }
}

TEST_F(BallsTest, NoHitLeavesTheBallAlone) {
    Balls& ball = NewBall(0, 0);
    ball.GetTransform().position = {30.5f, 1, 30.5f};
    ball.velocity = {0.6f, 0, 0.8f};
    EXPECT_EQ(ball.CollisionWithMap(Map()), kNoHit);
    EXPECT_EQ(ball.GetTransform().position, Vec3(30.5f, 1, 30.5f));
    EXPECT_EQ(ball.velocity, Vec3(0.6f, 0, 0.8f));
}

TEST_F(BallsTest, BallsCrossOpenTrailCellsBombsBounceOffEmptyCells) {
    Balls& ball = NewBall(0, 0);
    ball.GetTransform().position = {30.5f, 1, 30.5f};
    ball.velocity = {1, 0, 0};
    EXPECT_EQ(ball.CollisionWithMap(Map()), kNoHit);  // the empty cells around it, trail or not
    // The same ball on the same cells now collides, because CollisionID names the cell code that
    // acts as its wall.
    ball.CollisionID = BaseMap::CM_EMPTY;
    EXPECT_NE(ball.CollisionWithMap(Map()), kNoHit);
    Tmp()(31, 30) = BaseMap::CM_NO_WAY;  // gaps stop both kinds
    ball.CollisionID = F;
    // The hit before this one pushed the ball out of place, so it is put back where its right
    // edge, 31.3, reaches the gap cell.
    ball.GetTransform().position = {30.5f, 1, 30.5f};
    EXPECT_NE(ball.CollisionWithMap(Map()), kNoHit);
}

// A cell is marked when filled cells stand on both sides of it, along x as at (10, 20) or along y
// as at (30, 10). (12, 20) has a filled cell on one side only and stays empty. The marks go into
// TmpGrid alone; the board's own Grid is left as it was.
TEST_F(BallsTest, NarrowGapsAreWallsInTheCollisionGridButNotOnTheOuterRing) {
    std::vector<int> codes(kW * kH, 0);
    Put(codes, 9, 20, 1);
    Put(codes, 11, 20, 1);
    Put(codes, 30, 9, 1);
    Put(codes, 30, 11, 1);
    Put(codes, 1, 0, 1);  // (0, 0) lies between (1, 0) and the edge
    Start(codes);
    Map().BallsWallsCollision();
    EXPECT_EQ(Tmp()(10, 20), BaseMap::CM_NO_WAY);
    EXPECT_EQ(Tmp()(30, 10), BaseMap::CM_NO_WAY);
    EXPECT_EQ(Tmp()(0, 0), BaseMap::CM_EMPTY);
    EXPECT_EQ(Tmp()(12, 20), BaseMap::CM_EMPTY);
    EXPECT_EQ((*Map().Grid)(10, 20), BaseMap::CM_EMPTY);
}

TEST_F(BallsTest, RepeatedHitsVaryALittleInPitchAndLevelAndTheSeedRepeatsThem) {
    Balls& ball = NewBall(0, 0);
    // Each run reseeds first, which is what allows the second to be compared with the first value
    // for value. The 0.1 second step before each hit is long enough for the clip to be heard
    // again.
    const auto hits = [&] {
        Random::Seed(5);
        std::vector<std::pair<float, float>> heard;
        for (int i = 0; i < 6; ++i) {
            Step(1, 0.1f);
            Tmp()(10, 10) = F;
            ball.GetTransform().position = {11.3f, 1, 10.5f};
            ball.velocity = {-1, 0, 0};
            Audio().Clear();
            ball.CollisionWithMap(Map());
            EXPECT_EQ(WallSounds(), 1);
            heard.emplace_back(Audio().Entries().back().pitch, Audio().Entries().back().volume);
        }
        return heard;
    };
    const auto first = hits();
    EXPECT_EQ(hits(), first);
    // The loudest a hit can be. The level only varies downward from here, whereas the pitch may go
    // either way around 1.
    const float full = AudioManager::kEffectVolume * SceneSound::kEffectsBus;
    for (const auto& [pitch, volume] : first) {
        EXPECT_NEAR(pitch, 1, AudioManager::kHitPitchSpread);
        EXPECT_LE(volume, full);
        EXPECT_GE(volume, full * (1 - AudioManager::kHitLevelSpread));
    }
    // Without this, a version that never varied anything would pass the checks above.
    EXPECT_NE(first[0], first[1]);
}

// Scanning only the cells near the ball must give what the scan over the whole board gives.
TEST_F(BallsTest, NearScanMatchesTheFullScanOnRandomBoards) {
    Balls& fast = NewBall(0, 0);
    Balls& full = NewBall(0, 0);
    full.hitWallClip = std::make_shared<const AudioClip>(*wall);  // a clip of its own, not held back by fast's
    Step(1);
    Random::Seed(99);
    int hits = 0;
    for (int round = 0; round < 4000; ++round) {
        Step(1, AudioManager::kMinReplaySeconds);  // each round's hit may sound
        IntGrid& grid = Tmp();
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) {
                const int r = Random::Range(0, 10);
                // Draws 0 to 2 give a filled cell, 3 a gap, and the rest leave the cell empty.
                grid(x, y) = r < 3 ? F : (r == 3 ? BaseMap::CM_NO_WAY : BaseMap::CM_EMPTY);
            }
        }
        // About a third of the rounds use multiples of 0.5, which put the centre exactly on cell
        // borders or middles, where rounding decides which cell is hit. Both kinds of position can
        // fall below zero, so scans that start off the board are covered too.
        const bool onEdge = Random::Range(0, 3) == 0;
        const Vec3 p = onEdge ? Vec3(static_cast<float>(Random::Range(-2, 67)) * 0.5f, 1,
                                     static_cast<float>(Random::Range(-2, 99)) * 0.5f)
                              : Vec3(Random::Range(-1.5f, 65.5f), 1, Random::Range(-1.5f, 49.5f));
        const Vec3 v = Vec3(Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)).Normalized();
        // Most rounds use the ordinary radius; the others go up to 2.5, where the ball spans
        // several cells and the near scan has to widen with it.
        const float radius = Random::Range(0, 4) == 0 ? Random::Range(0.1f, 2.5f) : 0.8f;
        const int collisionId = Random::Range(0, 4) == 0 ? BaseMap::CM_EMPTY : F;
        // Both balls are reset every round, since the previous round may have moved and turned
        // them.
        for (Balls* b : {&fast, &full}) {
            b->GetTransform().position = p;
            b->velocity = v;
            b->Radius = radius;
            b->CollisionID = collisionId;
        }
        Audio().Clear();
        const Vec3 fastHit = fast.CollisionWithMap(Map());
        const int fastSounds = WallSounds();
        Audio().Clear();
        const Vec3 fullHit = full.ReflectOverCells(Map(), 0, kW - 1, 0, kH - 1);
        ASSERT_EQ(fastHit, fullHit) << "round " << round;
        ASSERT_EQ(fast.GetTransform().position, full.GetTransform().position) << "round " << round;
        ASSERT_EQ(fast.velocity, full.velocity) << "round " << round;
        ASSERT_EQ(fastSounds, WallSounds()) << "round " << round;
        hits += fastHit == kNoHit ? 0 : 1;
    }
    // Guards the comparison itself: if most rounds missed every wall, equal results would prove
    // little.
    EXPECT_GT(hits, 1500);
}

// ---- ball contacts ----

TEST_F(BallsTest, HeadOnBallsBothReverse) {
    Balls& a = NewBall(0, 0);
    Balls& b = NewBall(0, 0);
    a.GetTransform().position = {20, 1, 20};
    b.GetTransform().position = {21.5f, 1, 20};
    a.velocity = {1, 0, 0};
    b.velocity = {-1, 0, 0};
    ASSERT_TRUE(a.SphereToSphereCollision(b));
    a.OnCollisionWithBall(b);
    EXPECT_EQ(a.velocity, Vec3(-1, 0, 0));
    EXPECT_EQ(b.velocity, Vec3(1, 0, 0));
    // Only the second ball is moved, from 1.5 to 2.1 away. Contact needs a distance below 2, so
    // the pair is clear of it afterwards.
    EXPECT_FLOAT_EQ(b.GetTransform().position.x, 22.1f);
    EXPECT_EQ(a.GetTransform().position, Vec3(20, 1, 20));
}

TEST_F(BallsTest, EqualDirectionsAreKeptButTheSecondBallIsSetApart) {
    Balls& a = NewBall(0, 0);
    Balls& b = NewBall(0, 0);
    a.GetTransform().position = {20, 1, 20};
    b.GetTransform().position = {20, 1, 21.99f};
    a.velocity = b.velocity = Vec3(0.6f, 0, 0.8f);
    ASSERT_TRUE(a.SphereToSphereCollision(b));
    a.OnCollisionWithBall(b);
    EXPECT_NEAR(a.velocity.x, 0.6f, 1e-6f);
    EXPECT_NEAR(b.velocity.z, 0.8f, 1e-6f);
    EXPECT_NEAR(b.GetTransform().position.z, 22.1f, 1e-5f);
    b.GetTransform().position = {20, 1, 22.0f};
    EXPECT_FALSE(a.SphereToSphereCollision(b));
    // Coinciding centres give no line to separate along, so positions and directions must come
    // through unchanged rather than turn into invalid numbers.
    a.GetTransform().position = b.GetTransform().position;  // the very same spot
    a.OnCollisionWithBall(b);
    EXPECT_EQ(b.GetTransform().position, a.GetTransform().position);
    EXPECT_NEAR(a.velocity.z, 0.8f, 1e-6f);
}

// A bomb coming down onto a landed one meets it off the line of their heights: the contact acts in the
// board's plane only, so neither leaves its height nor gains a vertical direction.
TEST_F(BallsTest, ABombMeetingALandedBombKeepsBothAtTheirHeights) {
    Balls& landed = NewBall(0, 0, Map().EnemyB);
    Balls& falling = NewBall(0, 0, Map().EnemyB);
    Step(1, 0);  // begins
    landed.GetTransform().position = {20, 3, 20};
    // The offset (0.6, 1.5, 0.3) is about 1.64 long, so height does count in deciding whether they
    // touch. The push then uses x and z only: 0.67 across the board becomes 2.1, and the ratio 0.3
    // / 0.6 = 0.5 is kept.
    falling.GetTransform().position = {20.6f, 4.5f, 20.3f};
    landed.velocity = {1, 0, 0};
    falling.velocity = {0, 0, -1};
    ASSERT_TRUE(landed.SphereToSphereCollision(falling));
    landed.OnCollisionWithBall(falling);
    EXPECT_EQ(landed.GetTransform().position.y, 3);
    EXPECT_EQ(falling.GetTransform().position.y, 4.5f);
    EXPECT_EQ(landed.velocity.y, 0);
    EXPECT_EQ(falling.velocity.y, 0);
    EXPECT_NEAR(landed.velocity.Length(), 1, 1e-6f);
    const Vec3 apart = falling.GetTransform().position - landed.GetTransform().position;
    EXPECT_NEAR(std::hypot(apart.x, apart.z), 2.1f, 1e-5f);  // set apart across the board
    EXPECT_NEAR(apart.z / apart.x, 0.5f, 1e-5f);             // along the line of centres seen from above
}

TEST_F(BallsTest, TheBoardPairsEveryTwoBallsOnceExceptInfiniteMasses) {
    Balls& a = NewBall(20, 20);
    Balls& b = NewBall(21, 20);
    Balls& c = NewBall(20, 21);
    // Replaces the board's list, so the pairs are exactly a-b, a-c and b-c. The third ball is the
    // second member of both its pairs, the place that would normally be moved.
    Map().Enemys = {&a, &b, &c};
    Step(1);
    a.GetTransform().position = {20, 1, 20};
    b.GetTransform().position = {21, 1, 20};
    c.GetTransform().position = {20, 1, 21};
    c.InfinitMass = true;
    // Stops travel, so the distances measured below come from the contacts alone.
    Time::timeScale = 0;
    Step(1);
    EXPECT_NEAR(Vec3::Distance(a.GetTransform().position, b.GetTransform().position), 2.1f, 1e-5f);
    EXPECT_EQ(c.GetTransform().position, Vec3(20, 1, 21));  // never moved as the second of a pair
    Time::timeScale = 1;
}

TEST_F(BallsTest, SegmentIntersection) {
    Vec2 at{5, 5};
    EXPECT_TRUE(Balls::LineSegmentsIntersection({0, 0}, {2, 0}, {1, -1}, {1, 1, 0}, at));
    EXPECT_EQ(at, Vec2(1, 0));
    // Parallel segments give false and also overwrite the output with (0, 0), so the point means
    // something only when the result is true.
    EXPECT_FALSE(Balls::LineSegmentsIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1, 0}, at));
    EXPECT_EQ(at, Vec2(0, 0));
    EXPECT_TRUE(Balls::LineSegmentsIntersection({0, 0}, {2, 0}, {2, 0}, {3, 5, 0}, at));  // end points count
    // The second segment crosses the first one's line at x = 3, beyond its end at x = 2, so this
    // is no intersection.
    EXPECT_FALSE(Balls::LineSegmentsIntersection({0, 0}, {2, 0}, {3, -1}, {3, 1, 0}, at));
}

TEST_F(BallsTest, ABallDestroysAPickupItRunsInto) {
    Balls& ball = NewBall(20.5f, 20.5f);
    GameObject& pickup = engine->ActiveScene()->CreateObject("Pickup");
    pickup.tag = "BonusTag";
    pickup.transform.position = {20.5f, 1, 20.5f};
    pickup.trigger = TriggerVolume{0.6f, 0.6f, 0.6f, Layer::Pickup};
    // This reference turns false once the object is destroyed, so it can be tested after the
    // steps, when the plain C++ reference may no longer be used.
    const ObjectRef ref(&pickup);
    Step(3);
    EXPECT_FALSE(ref);
    // A pickup removed by a ball earns the player nothing.
    EXPECT_EQ(Player::Score, 0);
    (void)ball;
}
