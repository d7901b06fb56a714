/*
 * Checks how the cutter dies and comes back: by crossing its own trail, by a hit that travels
 * along the trail, by enemy contact and by the clock running out. A death moves Player::State from
 * cmDestruction through cmAwaitBorning and cmBorning back to cmIdle, or to cmGameOver once no life
 * is left. State, clock and score are static, so the tests read them without going through the
 * cutter. Some tests step the whole engine, while others call OnTouch or VisualMarkAsDestroyed
 * directly to count single steps of the wave.
 */
#include "support/BoardFixture.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "services/OfflineAnalytics.h"
#include "support/ComponentOf.h"
#include "ui/SceneFader.h"

#include <cmath>

// A landed cutter on the open strip board, with analytics recorded.
class DeathTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The raw pointer must be taken before the move, because the unique_ptr is empty
        // afterwards. The engine owns the recorder from then on, so the test only reads through
        // the pointer and must not delete it.
        auto recorder = std::make_unique<OfflineAnalytics>(std::nullopt);
        analytics = recorder.get();
        engine->SetAnalytics(std::move(recorder));
        StartLanded(StripLevel());
    }
    Player& P() { return Cutter(); }
    void Cmd(const std::string& text) { P().AcceptMoveCmd(text); }
    GameObject& EnemyObject() {
        GameObject& o = engine->ActiveScene()->CreateObject("Foe");
        o.tag = "EnemyTag";
        return o;
    }
    // Lays a trail of `n` nodes along row 20 from x = 10, with the cutter waiting over open space.
    void LayTrail(int n) {
        // The old path is cleared first so that indexes into Way match the new nodes. Each marker
        // stands at the centre of its cell: for i = 2 the cell is {12, 20} and the marker is at x
        // 12.5, z 20.5.
        P().ClearPlayerPath();
        P().GetTransform().position = {40.5f, 3, 30.5f};
        for (int i = 0; i < n; ++i) {
            const Vec3 at{10.5f + static_cast<float>(i), 1, 20.5f};
            GameObject& marker = engine->ActiveScene()->Instantiate(P().CubeWp, at);
            P().Way.emplace_back(Cell{10 + i, 20}, marker.GetComponent<WayPoint>());
        }
        Step(1);  // the markers begin
    }
    // Drives the wave by hand, without stepping the engine, so nothing else on the board moves
    // between calls. The result counts from 1, and -1 means the cutter outlived the limit.
    int StepsUntilDeath(int limit) {
        for (int step = 1; step <= limit; ++step) {
            P().VisualMarkAsDestroyed();
            if (Player::State == Player::cmDestruction) {
                return step;
            }
        }
        return -1;
    }

    OfflineAnalytics* analytics = nullptr;
};

TEST_F(DeathTest, CrossingTheTrailCostsALifeAndTheCutterIsBornAgain) {
    // The legs up, right and down last 36, 30 and 30 frames. The way down ends six frames short of
    // the starting row, so the flight left runs into the first leg instead of passing below it.
    P().GetTransform().position = {30.5f, 3, 20.5f};
    Cmd("Up");
    Step(36);
    Cmd("Right");
    Step(30);
    Cmd("Down");
    Step(30);
    Cmd("Left");
    // A copy of the grid's contents, not of the pointer, so the later comparison shows that a
    // failed trail captured nothing.
    const IntGrid before = *Map().Grid;
    float fell = 0;
    // The ten second cap turns a cutter that never dies into a failed expectation instead of an
    // endless loop.
    while (Player::State != Player::cmAwaitBorning && fell < 10) {
        Step(1);
        fell += 1.0f / 60;
    }
    EXPECT_EQ(P().Lifes, 2);
    EXPECT_TRUE(P().Way.empty());
    EXPECT_EQ(*Map().Grid, before);
    EXPECT_FALSE(P().Object().renderer.visible);
    float waited = 0;
    while (Player::State == Player::cmAwaitBorning) {
        Step(1);
        waited += 1.0f / 60;
    }
    // The tolerance of 0.05 s is three frames, room for the frame in which the state changes and
    // for rounding in the sum.
    EXPECT_NEAR(waited, 2.0f, 0.05f);
    EXPECT_EQ(Player::State, Player::cmBorning);
    EXPECT_EQ(P().GetTransform().position, Vec3(32.5f, 21, 0.5f));
    EXPECT_TRUE(P().Object().renderer.visible);
    float dropping = 0;
    while (Player::State == Player::cmBorning) {
        Step(1);
        dropping += 1.0f / 60;
    }
    EXPECT_NEAR(dropping, 1.1f, 0.06f);
    EXPECT_EQ(Player::State, Player::cmIdle);
}

TEST_F(DeathTest, AnEnemyTouchKillsOncePerLifeAndNotTheHiddenCutter) {
    GameObject& foe = EnemyObject();
    P().OnTouch(foe);
    EXPECT_EQ(Player::State, Player::cmDestruction);
    P().OnTouch(foe);  // again while falling: nothing
    while (Player::State == Player::cmDestruction) {
        Step(1);
    }
    EXPECT_EQ(P().Lifes, 2);

    // A life ended by the trail leaves the contact flag clear; the hidden cutter still takes no contact.
    Step(200);
    ASSERT_EQ(Player::State, Player::cmIdle);
    LayTrail(1);
    // With a single node, one call to VisualMarkAsDestroyed is enough to kill, so this death comes
    // from the trail and not from OnTouch.
    P().Way[0].WayPointInstance->SetFlagged();
    StepsUntilDeath(1);
    while (Player::State == Player::cmDestruction) {
        Step(1);
    }
    ASSERT_EQ(Player::State, Player::cmAwaitBorning);
    EXPECT_EQ(P().Lifes, 1);
    P().OnTouch(foe);
    Step(5);
    EXPECT_EQ(Player::State, Player::cmAwaitBorning);
    EXPECT_EQ(P().Lifes, 1);
}

TEST_F(DeathTest, TheWaveKillsAtTheTwentyEighthStepOfAThirtyNodeTrail) {
    LayTrail(30);
    P().Way[0].WayPointInstance->SetFlagged();
    // The wave moves one node per call. Starting at node 0, the 28th call would bring it to node
    // 28, the last but one of nodes 0 to 29.
    EXPECT_EQ(StepsUntilDeath(40), 28);
    EXPECT_TRUE(P().Way.empty());
}

TEST_F(DeathTest, AHitOneNodeTrailKillsAtTheNextStepAndStays) {
    LayTrail(1);
    P().Way[0].WayPointInstance->SetFlagged();
    EXPECT_EQ(StepsUntilDeath(1), 1);
    // Unlike the thirty node trail, which is empty after the death, the single node is still in
    // the list here.
    EXPECT_EQ(P().Way.size(), 1u);
}

// The wave kills in the very frame the cutter reaches ground with its one hit node: the closure that
// frame must not undo the death.
TEST_F(DeathTest, ADeathInTheFrameTheTrailClosesStands) {
    GameObject& marker = engine->ActiveScene()->Instantiate(P().CubeWp, {20.5f, 1, 3.5f});
    Balls& ball = *engine->ActiveScene()->Instantiate(Map().Enemy, {40.5f, 1, 30.5f}).GetComponent<Balls>();
    Map().Enemys.emplace_back(&ball);  // keeps the open area from being captured
    Step(1);  // both begin
    // Zeroed after the step in which the ball begins, so that nothing set while beginning can
    // start it moving again.
    ball.velocity = {};
    P().Way.emplace_back(Cell{20, 3}, marker.GetComponent<WayPoint>());
    ComponentOf<WayPoint>(marker).SetFlagged();
    P().GetTransform().position = {20.5f, 3, 2.9f};  // just onto the strip, heading down
    Player::State = Player::cmMoveDown;
    P().vel = {0, 0, -P().playerSpeed};
    Step(1);
    EXPECT_EQ(Player::State, Player::cmDestruction);
    // Runs through the fall, the wait and the drop. The bound keeps a cutter that never gets back
    // to idle from hanging the test.
    for (int i = 0; i < 400 && Player::State != Player::cmIdle; ++i) {
        Step(1);
    }
    EXPECT_EQ(P().Lifes, 2);
    EXPECT_EQ(Player::State, Player::cmIdle);
    EXPECT_EQ(P().GetTransform().position.x, 32.5f);  // reborn on the birth cell
}

TEST_F(DeathTest, TheWaveSpreadsOneNodeEachWayPerStep) {
    LayTrail(9);
    P().Way[4].WayPointInstance->SetFlagged();
    P().VisualMarkAsDestroyed();
    std::string hits;
    for (const WayNode& node : P().Way) {
        hits += node.IsHit() ? 'x' : '.';
    }
    // Only the direct neighbours of node 4 are hit after one call. A scan that acted on marks it
    // had just made would run to the end of the trail in a single call.
    EXPECT_EQ(hits, "...xxx...");
    EXPECT_FALSE(P().Way[3].WayPointInstance->Object().IsActiveSelf());
    P().VisualMarkAsDestroyed();
    hits.clear();
    for (const WayNode& node : P().Way) {
        hits += node.IsHit() ? 'x' : '.';
    }
    EXPECT_EQ(hits, "..xxxxx..");
}

TEST_F(DeathTest, TheFallStaysOverTheBoard) {
    // The remainders of the seed choose the corner: seed 1 gives low x and low z, seed 2 high x,
    // seed 3 high z and seed 6 both high. Each corner lies outside the asserted range, so already
    // the first step of the fall must bring the cutter inside.
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(static_cast<uint32_t>(seed));
        P().GetTransform().position = {seed % 2 ? 0.6f : 63.4f, 3, seed % 3 ? 0.6f : 47.4f};
        Player::State = Player::cmIdle;
        // Refilled for each seed, since twenty deaths would otherwise use up the lives and end in
        // a game over.
        P().Lifes = 3;
        P().StartDestroy();
        while (Player::State == Player::cmDestruction) {
            Step(1);
            const Vec3 p = P().GetTransform().position;
            ASSERT_GE(p.x, 1.0f);
            ASSERT_LE(p.x, 62.0f);
            ASSERT_GE(p.z, 1.0f);
            ASSERT_LE(p.z, 46.0f);
        }
    }
}

TEST_F(DeathTest, ALeftAloneLevelRunsOutOfTimeAndLogsTheFailureOnce) {
    // 62 seconds of frames, two more than the 60 second clock. The comparison of the whole event
    // list below also fails if a later frame logs the pair again.
    Step(60 * 62);
    EXPECT_EQ(Player::State, Player::cmGameOver);
    EXPECT_TRUE(BaseMap::StopLogic);
    EXPECT_EQ(Player::TimeLeft, 0);
    EXPECT_EQ(analytics->Events(), (std::vector<std::string>{"level_fail", "level_end"}));
}

TEST_F(DeathTest, LosingTheLastLifeEndsTheGameAndAContinueGivesOneLifeAndAFullClock) {
    Player::Score = 77;
    GameObject& foe = EnemyObject();
    for (int life = 0; life < 3; ++life) {
        ASSERT_EQ(Player::State, Player::cmIdle) << life;
        P().OnTouch(foe);
        // Stops at idle after the first two deaths and at game over after the third, so one loop
        // serves both outcomes.
        for (int i = 0; i < 400 && Player::State != Player::cmIdle && Player::State != Player::cmGameOver; ++i) {
            Step(1);
        }
    }
    EXPECT_EQ(P().Lifes, 0);
    EXPECT_EQ(Player::State, Player::cmGameOver);
    EXPECT_TRUE(BaseMap::StopLogic);
    Step(1);  // the board logs the failure from the frame after the game ended
    EXPECT_EQ(analytics->Events(), (std::vector<std::string>{"level_fail", "level_end"}));
    // Kept from before the continue, which refills TimeLeft but must leave the total time played
    // and the score alone.
    const float played = Player::TimeTotal;
    P().RewardContinueLevel();
    BaseMap::StopLogic = false;
    EXPECT_EQ(P().Lifes, 1);
    EXPECT_EQ(Player::TimeLeft, 60);
    EXPECT_EQ(Player::Score, 77);
    EXPECT_EQ(Player::TimeTotal, played);
    EXPECT_EQ(Player::State, Player::cmBorning);
    // The continue starts directly in cmBorning without the two second wait, so 80 frames cover
    // the drop of about 66.
    Step(80);
    P().OnTouch(foe);
    for (int i = 0; i < 400 && Player::State != Player::cmGameOver; ++i) {
        Step(1);
    }
    EXPECT_EQ(Player::State, Player::cmGameOver);
    Step(1);
    // The second game over logs its pair again, one second after the rebirth cleared the flag.
    EXPECT_EQ(analytics->Events(),
              (std::vector<std::string>{"level_fail", "level_end", "level_fail", "level_end"}));
}

TEST_F(DeathTest, EveryBombGoesWithADeath) {
    Cutter().GetTransform().position = {32.5f, 3, 20.5f};  // off the strip, out of the bombs' way
    Step(60 * 21);
    ASSERT_EQ(Map().NumBombs, 2);
    const size_t enemies = Map().Enemys.size();
    P().OnTouch(EnemyObject());
    EXPECT_EQ(Map().NumBombs, 0);
    // Bombs are also entries in Enemys. The size was read with both on the board, so the list must
    // shrink by exactly two.
    EXPECT_EQ(Map().Enemys.size(), enemies - 2);
    Step(1);
    EXPECT_EQ(engine->ActiveScene()->FindAllWithTag("EnemyTag").size(), 1u);  // only the test's own foe
}

TEST_F(DeathTest, EnemiesReachTheCutterAndTheTrailThroughTheirTriggers) {
    P().GetTransform().position = {30.5f, 3, 20.5f};
    P().AcceptMoveCmd("Up");
    Step(30);
    ASSERT_GE(P().Way.size(), 3u);
    const Vec3 marker = P().Way[1].WayPointInstance->GetTransform().position;
    GameObject& ball = engine->ActiveScene()->Instantiate(Map().Enemy, {marker.x + 0.5f, 1, marker.z});
    Step(1, 0);  // begins
    Balls& still = ComponentOf<Balls>(ball);
    still.velocity = {};  // rests where it touches the marker
    Step(2);
    EXPECT_TRUE(P().Way[1].IsHit());
    // A hit on the trail does not kill at once: the cutter flies on while the wave travels.
    EXPECT_EQ(Player::State, Player::cmMoveUp);
    ball.transform.position = P().GetTransform().position - Vec3{0, 2.5f, 0};
    Step(2);
    EXPECT_EQ(Player::State, Player::cmDestruction);
}
