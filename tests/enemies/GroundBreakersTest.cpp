/*
 * Checks the enemies that clear filled cells (heavy balls, super balls and harvesters), along with
 * falling bombs and the wandering chicken. Two grids matter throughout: Grid is the real board,
 * and TmpGrid is the collision copy that BallsWallsCollision makes from it. Tests change Grid,
 * rebuild the copy, then place an enemy and call CollisionWithMap. Breaking a cell shows in Grid
 * at once but in TmpGrid only after the next rebuild. Side effects are read from the sound count,
 * the number of debris objects and the version of the surface mesh. The last test plays a shipped
 * level for a simulated minute.
 */
#include "support/BoardFixture.h"

#include "enemies/BallsBomba.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/MoveChicken.h"
#include "enemies/SuperBall.h"
#include "platform/AudioDevice.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "render/StaticMesh.h"
#include "support/ComponentOf.h"

#include <set>

namespace {
constexpr int E = BaseMap::CM_EMPTY;
constexpr int F = BaseMap::CM_FILLED;
}  // namespace

// Enemies that eat ground, on a board whose grids the test sets up directly.
class GroundBreakersTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Start(StripLevel());
        breakClip = std::make_shared<const AudioClip>(AudioClip{"break", 22050, {0.0f}});
    }
    // Places the enemy at height 1 and makes filled cells its walls. The clip is assigned only if
    // the kind has a destroyWallClip member, so the same helper also compiles for kinds without
    // one.
    template <class Kind>
    Kind& Spawn(const Template& from, float x, float z) {
        GameObject& o = engine->ActiveScene()->Instantiate(from, {x, 1, z});
        Kind& enemy = ComponentOf<Kind>(o);
        enemy.CollisionID = F;
        if constexpr (requires { enemy.destroyWallClip; }) {
            enemy.destroyWallClip = breakClip;
        }
        return enemy;
    }
    // Changes the real board only; enemies keep colliding with the old state until Rebuild is
    // called.
    void Fill(int x, int y) { (*Map().Grid)(x, y) = F; }
    void Rebuild() { Map().BallsWallsCollision(); }  // the collision grid from the board, as every frame
    int Sounds() const { return static_cast<RecordingAudioDevice&>(engine->Audio()).Count("oneshot", "break"); }
    // Goes up when the surface mesh is rebuilt, so comparing two readings shows whether a call
    // caused a redraw.
    unsigned SurfaceVersion() const { return Map().TrisStatic->m->version; }
    int Debris() const {
        int n = 0;
        for (const auto& o : engine->ActiveScene()->Objects()) {
            n += o->name == "debris" ? 1 : 0;
        }
        return n;
    }

    ClipRef breakClip;
};

// Column 1 is outside the range that balls may break. The ball still bounces, but the cell stays
// and there is neither sound nor redraw. The surrounding patch is emptied first so that (1, 20) is
// the only filled cell near the ball.
TEST_F(GroundBreakersTest, AHeavyBallBouncingOffTheBorderStripBreaksNothing) {
    for (int x = 0; x <= 4; ++x) {
        for (int y = 17; y <= 24; ++y) {
            (*Map().Grid)(x, y) = E;
        }
    }
    Fill(1, 20);
    BallsHeavy& heavy = Spawn<BallsHeavy>(Map().EnemyH, 2.8f, 20.5f);
    Rebuild();
    const unsigned before = SurfaceVersion();
    heavy.GetTransform().position = {2.8f, 1, 20.5f};  // contact at x = 1.9, on the strip
    heavy.velocity = {-1, 0, 0};
    const Vec3 hit = heavy.CollisionWithMap(Map());
    EXPECT_FLOAT_EQ(hit.x, 1.9f);
    EXPECT_GT(heavy.velocity.x, 0);
    EXPECT_EQ((*Map().Grid)(1, 20), F);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(SurfaceVersion(), before);
}

// The heavy ball's radius is 0.9, so its right edge is at 20.0, halfway along the side of (20,
// 20). The filled neighbours above and below must survive.
TEST_F(GroundBreakersTest, AHeavyBallBreaksTheCellItBouncesOffAndOnlyThat) {
    for (int y = 18; y <= 22; ++y) {
        Fill(20, y);
    }
    Rebuild();
    BallsHeavy& heavy = Spawn<BallsHeavy>(Map().EnemyH, 19.1f, 20.5f);
    heavy.GetTransform().position = {19.1f, 1, 20.5f};  // its right edge on the middle of the cell's side
    heavy.velocity = {1, 0, 0};
    heavy.CollisionWithMap(Map());
    EXPECT_EQ((*Map().Grid)(20, 20), E);
    EXPECT_EQ((*Map().Grid)(20, 19), F);
    EXPECT_EQ((*Map().Grid)(20, 21), F);
    EXPECT_EQ((*Map().TmpGrid)(20, 20), F);  // the other enemies see it until the next frame
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Debris(), 1);
}

// A gap exists only in the collision grid, so there is no filled cell to remove. The ball turns
// back all the same, and the sound and redraw follow from the bounce, not from a cell having
// changed.
TEST_F(GroundBreakersTest, AHeavyBallOffAGapBreaksNothingYetRedrawsAndSounds) {
    Fill(20, 20);
    Fill(22, 20);  // (21, 20) is a gap between them
    Rebuild();
    ASSERT_EQ((*Map().TmpGrid)(21, 20), BaseMap::CM_NO_WAY);
    BallsHeavy& heavy = Spawn<BallsHeavy>(Map().EnemyH, 21.5f, 21.9f);
    heavy.GetTransform().position = {21.5f, 1, 21.9f};  // lower edge on the middle of the gap's side
    heavy.velocity = {0, 0, -1};
    const unsigned before = SurfaceVersion();
    heavy.CollisionWithMap(Map());
    EXPECT_GT(heavy.velocity.z, 0);
    EXPECT_EQ((*Map().Grid)(20, 20), F);
    EXPECT_EQ((*Map().Grid)(22, 20), F);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_GT(SurfaceVersion(), before);
}

// The edges reach 30.2 and 30.8, both inside cell 30. The first ball empties the cell in Grid, yet
// TmpGrid still shows it filled, so the second ball bounces off the same cell and adds its own
// debris.
TEST_F(GroundBreakersTest, TwoHeavyBallsOnOneCellInOneFrameBothShowDebris) {
    Fill(30, 30);
    Rebuild();
    BallsHeavy& a = Spawn<BallsHeavy>(Map().EnemyH, 29.3f, 30.5f);
    BallsHeavy& b = Spawn<BallsHeavy>(Map().EnemyH, 31.7f, 30.5f);
    a.GetTransform().position = {29.3f, 1, 30.5f};
    b.GetTransform().position = {31.7f, 1, 30.5f};
    a.velocity = {1, 0, 0};
    b.velocity = {-1, 0, 0};
    a.CollisionWithMap(Map());
    b.CollisionWithMap(Map());
    EXPECT_EQ((*Map().Grid)(30, 30), E);
    EXPECT_EQ(Debris(), 2);
    EXPECT_LT(a.velocity.x, 0);
    EXPECT_GT(b.velocity.x, 0);
}

TEST_F(GroundBreakersTest, ASuperBallClearsWithinTwoAndAHalfRadiiInsideTheBorder) {
    for (int x = 3; x <= 12; ++x) {
        for (int y = 3; y <= 12; ++y) {
            Fill(x, y);
        }
    }
    Rebuild();
    SuperBall& super = Spawn<SuperBall>(Map().SBall, 7.2f, 7.7f);
    super.GetTransform().position = {7.2f, 1, 7.7f};
    super.CollisionWithMap(Map());
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            // The reach is 2.5 times the super ball's radius of 0.5, which gives 1.25.
            const bool inReach = Vec3::Distance(BaseMap::GetPositionCorr(x, y), {7.2f, 1, 7.7f}) < 1.25f;
            // TmpGrid has not been rebuilt since the call, so it still shows the board as it was
            // before. Cells filled there must now be empty within reach and filled beyond it.
            const bool wasFilled = (*Map().TmpGrid)(x, y) == F;
            EXPECT_EQ((*Map().Grid)(x, y), wasFilled && !inReach ? F : (wasFilled ? E : (*Map().Grid)(x, y)))
                << x << "," << y;
        }
    }
    EXPECT_EQ((*Map().Grid)(7, 7), E);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Debris(), 1);

    super.GetTransform().position = {3.4f, 1, 3.4f};  // the border strip stays
    super.CollisionWithMap(Map());
    // Both cells are right beside the ball, but breaking starts at index 3 on each axis, so
    // indexes 0 to 2 are spared.
    EXPECT_EQ((*Map().Grid)(2, 3), F);
    EXPECT_EQ((*Map().Grid)(3, 2), F);
}

// The bounds apply to the ball's centre with no radius added: 2.5 is brought up to 3 and 45.5 down
// to 45, and the velocity on that axis is turned back toward the board.
TEST_F(GroundBreakersTest, ASuperBallTurnsAtFixedBounds) {
    SuperBall& super = Spawn<SuperBall>(Map().SBall, 2.5f, 20.5f);
    Rebuild();
    super.GetTransform().position = {2.5f, 1, 20.5f};
    super.velocity = Vec3(-1, 0, 1).Normalized();
    super.CollisionWithMap(Map());
    EXPECT_FLOAT_EQ(super.GetTransform().position.x, 3);
    EXPECT_GT(super.velocity.x, 0);
    super.GetTransform().position = {30.5f, 1, 45.5f};
    super.velocity = Vec3(1, 0, 1).Normalized();
    super.CollisionWithMap(Map());
    EXPECT_FLOAT_EQ(super.GetTransform().position.z, 45);
    EXPECT_LT(super.velocity.z, 0);
}

// The smaller radius cuts the reach from 1.25 to 0.75, which leaves no filled cell inside it.
// Unlike the heavy ball at a gap, the super ball then makes no sound and causes no redraw.
TEST_F(GroundBreakersTest, ASuperBallAmongGapsLeavesEverythingAlone) {
    Fill(20, 20);
    Fill(22, 20);
    Rebuild();
    SuperBall& super = Spawn<SuperBall>(Map().SBall, 21.5f, 21.0f);
    super.GetTransform().position = {21.5f, 1, 21.5f};  // only the gap cell is within reach
    super.Radius = 0.3f;
    const unsigned before = SurfaceVersion();
    super.CollisionWithMap(Map());
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(SurfaceVersion(), before);
}

// The fall from 12 to 3 is even: 9 units in 0.9 seconds, so half the time leaves it at 12 - 4.5 =
// 7.5. The next step overshoots to 0.91 seconds and the height must stop at exactly 3. Until it
// lands the bomb does not move sideways.
TEST_F(GroundBreakersTest, ABombFallsToThreeInNineTenthsOfASecondAndRollsOnGround) {
    GameObject& o = engine->ActiveScene()->Instantiate(Map().EnemyB, {20, 12, 2});
    BallsBomba& bomb = ComponentOf<BallsBomba>(o);
    bomb.CollisionID = E;
    Step(1, 0);  // begins
    EXPECT_TRUE(bomb.RemoveOnPlayerDie);
    EXPECT_TRUE(bomb.Falling);
    EXPECT_LT(bomb.velocity.z, 0);  // dropped low on the board: heads toward decreasing z
    Step(1, 0.45f);
    EXPECT_FLOAT_EQ(o.transform.position.y, 7.5f);
    EXPECT_FLOAT_EQ(o.transform.position.x, 20);
    Step(1, 0.46f);
    EXPECT_EQ(o.transform.position.y, 3);
    EXPECT_FALSE(bomb.Falling);
    Step(60);
    EXPECT_EQ(o.transform.position.y, 3);
}

TEST_F(GroundBreakersTest, ABombLeavingTheBoardAtAGrazingAngleComesBackSteeper) {
    GameObject& o = engine->ActiveScene()->Instantiate(Map().EnemyB, {-0.1f, 3, 1.5f});
    BallsBomba& bomb = ComponentOf<BallsBomba>(o);
    bomb.CollisionID = E;
    Rebuild();
    bomb.velocity = {-0.05f, 0, 0.9987492f};
    o.transform.position = {-0.1f, 3, 1.5f};
    bomb.CollisionWithMap(Map());
    EXPECT_FLOAT_EQ(o.transform.position.x, 0.2f);
    // The sideways part -0.05 is turned round and raised to 0.5 before the velocity is scaled back
    // to length 1, giving about (0.448, 0, 0.894). Returning at the shallow angle would keep the
    // bomb crawling along the edge.
    const Vec3 expected = Vec3(0.5f, 0, 0.9987492f).Normalized();
    EXPECT_NEAR(bomb.velocity.x, expected.x, 1e-5f);
    EXPECT_NEAR(bomb.velocity.z, expected.z, 1e-5f);
}

TEST_F(GroundBreakersTest, HarvestersNeverStartTowardMinusX) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        Random::Seed(seed);
        Harvester& h = Spawn<Harvester>(Map().EnemyHarvester, 30.5f, 30.5f);
        h.SetStartXY(30, 30);
        // A frame of zero length lets the harvester begin and draw its direction without walking,
        // so StepsLeft still holds the drawn number.
        Step(1, 0);
        EXPECT_NE(h.Index, 1);
        EXPECT_FALSE(h.dx == -1 && h.dy == 0);
        EXPECT_GE(h.StepsLeft, 10);
        EXPECT_LT(h.StepsLeft, 50);
        EXPECT_TRUE(h.InfinitMass);
        EXPECT_TRUE(h.affectFilling);
        engine->ActiveScene()->Destroy(h.Object());
    }
}

// From (3, 3) the way on along -x and the way down both lead into the border strip, so up is the
// turn left. StepsLeft is set to 30 so that the turn cannot come from the steps running out.
TEST_F(GroundBreakersTest, AHarvesterAtACornerTurnsUpTheBoard) {
    Harvester& h = Spawn<Harvester>(Map().EnemyHarvester, 4.5f, 3.5f);
    h.SetStartXY(4, 3);
    Step(1, 0);
    h.dx = -1;
    h.dy = 0;
    h.StepsLeft = 30;
    h.lTime = 0;
    Step(1, 0.5f);  // 2.75 cells/s: the step completes
    EXPECT_EQ(h.currentXY, Cell(3, 3));
    EXPECT_EQ(h.dx, 0);
    EXPECT_EQ(h.dy, 1);
    EXPECT_EQ(h.GetTransform().position, Vec3(3.5f, 0, 3.5f));
    EXPECT_NEAR(h.GetTransform().rotation.Yaw(), -90.0f, 1e-3f);  // faced the step just taken (-x)
}

// The cleared strip is one cell deep and three wide: for a harvester at (10, 10) heading to +x it
// is (11, 9) to (11, 11). (12, 10) lies a cell further on and must stay.
TEST_F(GroundBreakersTest, AHarvesterClearsTheStripAheadOnceAndHalfSpeedHalvesItsPace) {
    for (const Cell c : {Cell{11, 9}, Cell{11, 10}, Cell{11, 11}, Cell{12, 10}}) {
        Fill(c.x, c.y);
    }
    Harvester& h = Spawn<Harvester>(Map().EnemyHarvester, 10.5f, 10.5f);
    h.SetStartXY(10, 10);
    Step(1, 0);
    // The heading is drawn at random during the first step, so it is fixed by hand afterwards.
    h.dx = 1;
    h.dy = 0;
    h.StepsLeft = 30;
    const unsigned before = SurfaceVersion();
    h.CollisionWithMap(Map());
    for (const Cell c : {Cell{11, 9}, Cell{11, 10}, Cell{11, 11}}) {
        EXPECT_EQ((*Map().Grid)(c.x, c.y), E);
    }
    EXPECT_EQ((*Map().Grid)(12, 10), F);
    const unsigned rebuilt = SurfaceVersion();
    EXPECT_GT(rebuilt, before);
    EXPECT_EQ(Debris(), 1);
    h.CollisionWithMap(Map());  // nothing left ahead: no cost
    EXPECT_EQ(SurfaceVersion(), rebuilt);
    EXPECT_EQ(Debris(), 1);

    Player::EnemySpeed->GetBonus(0.5f, 10);
    h.lTime = 0;
    Step(1, 0.2f);
    // 0.2 x 2.75 x 0.5 = 0.275 of a cell. Staying below 1 means the step is not completed, so
    // lTime can be read as plain progress.
    EXPECT_NEAR(h.lTime, 0.2f * 2.75f * 0.5f, 1e-5f);
}

TEST_F(GroundBreakersTest, TheDecorationPicksANewDestinationEverySoOften) {
    GameObject* chicken = engine->ActiveScene()->Find("Chicken");
    ASSERT_NE(chicken, nullptr);
    MoveChicken& wander = ComponentOf<MoveChicken>(*chicken);
    const NavMeshAgent& agent = *wander._navMeshAgent;
    Step(1);
    EXPECT_TRUE(wander.inCourutine);
    EXPECT_FALSE(agent.Destination());
    // Runs the whole waiting time at 60 frames a second, plus two frames so that rounding cannot
    // leave it just short.
    Step(static_cast<int>(wander._timeForNewPath * 60) + 2);
    ASSERT_TRUE(agent.Destination());
    const Vec3 target = *agent.Destination();
    EXPECT_EQ(target.y, 0);
    EXPECT_GE(target.x, wander._minX);
    EXPECT_LE(target.x, wander._maxX);
    EXPECT_LT(chicken->transform.position.x, 0);  // it stays beside the board
}

// A minute of a shipped level with heavy balls, a super ball and a harvester: the grid keeps to empty and
// filled cells, and every cell broken outside the breakable range lies beside a harvester.
class ShippedGroundEatersTest : public BoardFixture {};

TEST_F(ShippedGroundEatersTest, OnlyHarvestersReachTheProtectedBorder) {
    StartShipped(33);
    std::set<std::string> kinds;
    for (const Ref<Balls>& e : Map().Enemys) {
        kinds.insert(e->KindName());
    }
    // The run proves something only if all three kinds are present in the level.
    ASSERT_TRUE(kinds.contains("BallsHeavy") && kinds.contains("SuperBall") && kinds.contains("Harvester"));
    Cutter().Object().SetActive(false);  // nothing ends the minute early
    IntGrid previous = *Map().Grid;
    int broken = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Step(1);
        const IntGrid& grid = *Map().Grid;
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) {
                const int code = grid(x, y);
                ASSERT_TRUE(code == E || code == F) << "frame " << frame;
                // Only cells that became empty in this frame go on; unchanged cells and cells that
                // were filled are passed over.
                if (code == previous(x, y) || code != E) {
                    continue;
                }
                ++broken;
                // This is the range that balls may break, so a cell cleared inside it needs no
                // further explanation.
                if (x >= 3 && y >= 3 && x < kW - 2 && y < kH - 2) {
                    continue;
                }
                const bool besideHarvester = std::any_of(Map().Enemys.begin(), Map().Enemys.end(), [&](const auto& e) {
                    const auto* h = dynamic_cast<const Harvester*>(e.Get());
                    // A harvester clears one cell ahead and one to either side. Two cells are
                    // allowed because its position is read after the frame, when it may have
                    // stepped on.
                    return h && std::abs(h->currentXY.x - x) <= 2 && std::abs(h->currentXY.y - y) <= 2;
                });
                ASSERT_TRUE(besideHarvester) << "cell " << x << "," << y << " at frame " << frame;
            }
        }
        previous = grid;
    }
    EXPECT_GT(broken, 0);
}
