/*
 * Runs the pickup spawner in the main scene and checks when pickups fall, where they appear and
 * which templates answer a draw. The tests steer it through its open state: TimeToBonus sets when
 * the next regular pickup is due, Cache holds the templates with their From and To windows, and a
 * low Player::TimeLeft brings on the time pickup. The fixture gives the spawner a named clip, so
 * spawns can also be counted in the recorded audio. Parameterised suites cover combinations of
 * windows and the flags that freeze spawning.
 */
#include "support/BoardFixture.h"

#include "bonuses/AcceletateBonus.h"
#include "bonuses/BonusController.h"
#include "bonuses/BonusPrototype.h"
#include "bonuses/LifeBonus.h"
#include "bonuses/RandomBonus.h"
#include "bonuses/Score.h"
#include "bonuses/SlowBonus.h"
#include "bonuses/TimeBonus.h"
#include "platform/AudioDevice.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct Window {
    int from;
    int to;
};

// A pickup answering only the draws a test gives it.
Template Windowed(const Window& w) {
    // The window is captured by value, so the template keeps its own copy after this function
    // returns.
    return MakeTemplate("Windowed", [w](GameObject& o) {
        // Pickups() finds objects by this tag; without it a fallen pickup would go unnoticed here.
        o.tag = "BonusTag";
        Score& pickup = o.AddComponent<Score>();
        pickup.From = w.from;
        pickup.To = w.to;
    });
}

bool IsWhole(float v) {
    return std::floor(v) == v;
}
}  // namespace

class BonusControllerTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Start(StripLevel());
        // Needs the scene that Start has just made. SpawnSounds counts by this clip's name.
        Spawner().addBonusClip = std::make_shared<const AudioClip>(AudioClip{"addBonus", 22050, {0.0f}});
    }
    // Looked up afresh on each call, because a test that restarts the scene must reach the new
    // spawner and not the old one.
    BonusController& Spawner() const {
        return *engine->ActiveScene()->Find("BonusController")->GetComponent<BonusController>();
    }
    void ClearBoard() const { BonusController::RemoveAll(*engine->ActiveScene()); }
    std::vector<GameObject*> Pickups() const { return engine->ActiveScene()->FindAllWithTag("BonusTag"); }
    // A running total over the recording, not the count for one spawn.
    int SpawnSounds() const {
        return static_cast<const RecordingAudioDevice&>(engine->Audio()).Count("oneshot", "addBonus");
    }
    // Where the spawner drops: whole numbers from 3 to 59 across and 3 to 43 deep, at height 6.
    static void ExpectSpawnSpot(const Vec3& p) {
        EXPECT_TRUE(IsWhole(p.x) && IsWhole(p.z)) << ::testing::PrintToString(p);
        EXPECT_GE(p.x, 3);
        EXPECT_LE(p.x, 59);
        EXPECT_GE(p.z, 3);
        EXPECT_LE(p.z, 43);
        EXPECT_EQ(p.y, 6);
    }
    static void ExpectFreshDelay(float t) { EXPECT_TRUE(IsWhole(t) && t >= 3 && t <= 6) << t; }
};

TEST_F(BonusControllerTest, TheFirstPickupFallsThreeToSixSecondsAfterTheStart) {
    std::set<float> delays;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        // The seed has to be set before the scene starts, since the first delay is already drawn
        // when StartScene returns.
        Random::Seed(seed);
        ASSERT_TRUE(engine->StartScene("MainGame"));
        const float delay = Spawner().TimeToBonus;
        ExpectFreshDelay(delay);
        delays.insert(delay);
        int frames = 0;
        // 420 frames outlast the longest delay, 6 s or 360 frames, so a spawner that never drops
        // ends the loop and fails the check below.
        while (Pickups().empty() && frames < 7 * 60) {
            Step(1);
            ++frames;
        }
        ASSERT_EQ(Pickups().size(), 1u) << "seed " << seed;  // the scene's windows share [0, 110) out
        const float elapsed = static_cast<float>(frames) * kDt;
        // The fall may come on the frame that reaches the delay or on the next one; the extra
        // thousandth absorbs rounding in the summed frame times.
        EXPECT_GE(elapsed, delay - 1e-3f) << "seed " << seed;
        EXPECT_LE(elapsed, delay + kDt + 1e-3f) << "seed " << seed;
        ExpectSpawnSpot(Pickups().front()->transform.position);
    }
    // Over the 24 seeds each of the four delays has to turn up, which shows that both 3 and 6 are
    // included.
    EXPECT_EQ(delays, (std::set<float>{3, 4, 5, 6}));
}

struct WindowCase {
    const char* name;
    std::vector<Window> windows;
    // How many templates fall at each spawn, whatever number is drawn.
    size_t perSpawn;

    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class BonusControllerWindows : public BonusControllerTest,
                               public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BonusControllerWindows, EveryTemplateWhoseWindowHoldsTheDrawFallsAtOneSpot) {
    Spawner().Cache.clear();
    for (const Window& w : GetParam().windows) {
        Spawner().Cache.push_back(Windowed(w));
    }
    // Each round makes a new draw, so a count that depended on the number drawn could differ
    // between rounds.
    for (int round = 1; round <= 6; ++round) {
        ClearBoard();
        // Half a frame is left on the timer, so this one step takes it past zero.
        Spawner().TimeToBonus = 0.5f * kDt;
        Step(1);
        const std::vector<GameObject*> fallen = Pickups();
        ASSERT_EQ(fallen.size(), GetParam().perSpawn) << "round " << round;
        // When nothing fell the body is skipped, so front() is not called on an empty list.
        for (const GameObject* p : fallen) {
            EXPECT_EQ(p->transform.position, fallen.front()->transform.position);
            ExpectSpawnSpot(p->transform.position);
        }
        // One sound for each fallen pickup, added up over the rounds: with three per spawn, round
        // 2 expects 6.
        EXPECT_EQ(SpawnSounds(), static_cast<int>(GetParam().perSpawn) * round);
        ExpectFreshDelay(Spawner().TimeToBonus);  // drawn again whether or not anything fell
    }
}

// A window includes From and excludes To. So {-10, 0} ends just before the lowest draw, {0, 0}
// holds nothing, {110, 200} starts just past the highest draw, and at the split a draw of 55
// belongs to the second window alone.
INSTANTIATE_TEST_SUITE_P(
    Draws, BonusControllerWindows,
    ::testing::Values(WindowCase{"NoWindowHoldsAnyDraw", {{200, 300}, {-10, 0}}, 0},
                      WindowCase{"EmptyWindowAndOneAboveTheRange", {{0, 0}, {110, 200}}, 0},
                      WindowCase{"TwoWindowsOverTheWholeRange", {{0, 110}, {0, 110}}, 2},
                      WindowCase{"ThreeOfFourHoldEveryDraw", {{0, 110}, {200, 300}, {0, 110}, {0, 110}}, 3},
                      WindowCase{"SplitAtFiftyFive", {{0, 55}, {55, 110}}, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BonusControllerTest, TheTimePickupFallsOnceWhenTheClockFirstDropsBelowFifteen) {
    // Keeps regular pickups away, so whatever falls is due to the clock.
    Spawner().TimeToBonus = 1000;
    // The half frame makes the clock cross 15 in the middle of a step, so rounding does not decide
    // which frame it is.
    Player::TimeLeft = 15 + 3.5f * kDt;
    float before = Player::TimeLeft;
    for (int frames = 0; Pickups().empty() && frames < 20; ++frames) {
        before = Player::TimeLeft;
        Step(1);
    }
    ASSERT_EQ(Pickups().size(), 1u);
    // The frame whose clock reading fell below 15, whichever of cutter and spawner stepped first.
    EXPECT_GE(before, 15 - kDt);
    // before is the reading at the start of the step that dropped the pickup. It is about half a
    // frame above 15 if the clock was lowered before the spawner looked, and half a frame below if
    // after.
    EXPECT_LT(before, 15 + kDt);
    EXPECT_NE(Pickups().front()->GetComponent<TimeBonus>(), nullptr);
    ExpectSpawnSpot(Pickups().front()->transform.position);
    EXPECT_EQ(SpawnSounds(), 1);
    EXPECT_TRUE(Spawner().GenTime);

    // Not again in this scene: neither when the clock runs low once more nor after the board is cleared.
    Player::TimeLeft = 60;
    Step(1);
    Player::TimeLeft = 10;
    Step(30);
    ClearBoard();
    Step(30);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(SpawnSounds(), 1);

    // A new scene gets its own.
    ASSERT_TRUE(engine->StartScene("MainGame"));
    EXPECT_FALSE(Spawner().GenTime);
    Spawner().TimeToBonus = 1000;
    Player::TimeLeft = 10;
    Step(1);
    ASSERT_EQ(Pickups().size(), 1u);
    EXPECT_NE(Pickups().front()->GetComponent<TimeBonus>(), nullptr);
}

TEST_F(BonusControllerTest, TheLowTimeFrameDropsNoRegularPickup) {
    // Tick is called directly instead of through Step, so the frame time must be set by hand, and
    // the clock does not run between the two calls.
    Time::deltaTime = kDt;
    Player::TimeLeft = 14;
    Spawner().TimeToBonus = -1;  // a regular pickup is due as well
    Spawner().Tick();
    ASSERT_EQ(Pickups().size(), 1u);
    EXPECT_NE(Pickups().front()->GetComponent<TimeBonus>(), nullptr);
    // The timer still counts this frame but is not drawn again, so the regular pickup stays due.
    EXPECT_FLOAT_EQ(Spawner().TimeToBonus, -1 - kDt);

    Spawner().Tick();  // the regular one follows in the next frame, beside the time pickup still lying there
    EXPECT_EQ(Pickups().size(), 2u);
    ExpectFreshDelay(Spawner().TimeToBonus);
}

struct FreezeCase {
    const char* name;
    // As a function it finds the flag when the test runs, not while the parameter list is being
    // built.
    bool& (*flag)();  // in the state of the game in play

    friend void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }
};

class BonusControllerFrozen : public BonusControllerTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(BonusControllerFrozen, NothingFallsAndTheTimerStands) {
    GetParam().flag() = true;
    Player::TimeLeft = 10;
    Spawner().TimeToBonus = 0.5f;
    // Two seconds, four times what is left on the timer, so a timer that still ran would have
    // dropped a pickup.
    Step(120);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(Spawner().TimeToBonus, 0.5f);
    EXPECT_FALSE(Spawner().GenTime);

    GetParam().flag() = false;
    Step(1);
    EXPECT_EQ(Pickups().size(), 1u);  // the clock was low all along
    // With the step above this makes 31 frames, just over the half second left on the timer. The
    // next delay is at least 3 s, so exactly one more pickup falls.
    Step(30);
    EXPECT_EQ(Pickups().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, BonusControllerFrozen,
    ::testing::Values(FreezeCase{"PanelOpen", []() -> bool& { return BaseMap::StopLogic; }},
                      FreezeCase{"GameCompleted",
                                 []() -> bool& { return BonusController::IsGameCompleted; }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BonusControllerTest, StartingTheSceneClearsGameCompletion) {
    // The flag is static and outlives the scene, so a new game would begin completed if starting
    // did not clear it.
    BonusController::IsGameCompleted = true;
    ASSERT_TRUE(engine->StartScene("MainGame"));
    EXPECT_FALSE(BonusController::IsGameCompleted);
}

TEST_F(BonusControllerTest, RemoveAllTakesEveryPickupAndNothingElse) {
    Scene& scene = *engine->ActiveScene();
    Spawner().TimeToBonus = 1000;
    const size_t bare = scene.Objects().size();
    // With no pickup on the board the call must leave the object count as it was.
    BonusController::RemoveAll(scene);
    Step(1);
    EXPECT_EQ(scene.Objects().size(), bare);

    for (const Template& t : Spawner().Cache) {
        scene.Instantiate(t, {20, 6, 20});
    }
    GameObject& bystander = scene.CreateObject("Bystander");
    Step(1);
    BonusController::RemoveAll(scene);
    // Gives the removal a frame to take effect before the objects are counted.
    Step(1);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(scene.Find("Bystander"), &bystander);
    EXPECT_EQ(scene.Objects().size(), bare + 1);
}

// The scene's six windows share out [0, 110) with no gap or overlap, each to its kind, and the time
// pickup sits second because it also serves when time runs low.
TEST_F(BonusControllerTest, TheSceneGivesEachDrawToExactlyOneKind) {
    struct Kind {
        Window window;
        const std::type_info& type;
    };
    const std::vector<Kind> kinds{{{0, 20}, typeid(AcceletateBonus)}, {{20, 40}, typeid(SlowBonus)},
                                  {{40, 60}, typeid(TimeBonus)},      {{60, 70}, typeid(LifeBonus)},
                                  {{70, 90}, typeid(Score)},          {{90, 110}, typeid(RandomBonus)}};
    std::vector<std::pair<Window, const std::type_info*>> cache;
    for (const Template& t : Spawner().Cache) {
        const BonusPrototype prototype(*engine, t);
        const Bonus* pickup = prototype.Pickup();
        ASSERT_NE(pickup, nullptr);
        // typeid of the dereferenced pickup gives its actual class, not Bonus. The window is
        // copied because the prototype ends with this pass, while the type_info pointer stays
        // valid for the whole program.
        cache.push_back({{pickup->From, pickup->To}, &typeid(*pickup)});
    }
    ASSERT_GE(cache.size(), 2u);
    EXPECT_EQ(*cache[1].second, typeid(TimeBonus));
    for (int a = 0; a < 110; ++a) {
        std::vector<const std::type_info*> holders;
        for (const auto& [w, type] : cache) {
            if (w.from <= a && a < w.to) {
                holders.push_back(type);
            }
        }
        // A gap between the windows would give no holder and an overlap two.
        ASSERT_EQ(holders.size(), 1u) << "draw " << a;
        for (const Kind& k : kinds) {
            // The upper end is open here too: a draw of 40 must go to TimeBonus and not to
            // SlowBonus.
            if (k.window.from <= a && a < k.window.to) {
                EXPECT_EQ(*holders.front(), k.type) << "draw " << a;
            }
        }
    }
}
