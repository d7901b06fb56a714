/*
 * Checks what a pickup does when the cutter touches it: which of the player's bonus slots it
 * writes, which clips play in what order, and whether it goes. Many tests call OnTouch directly
 * and compare a Slots snapshot with an expected one; others let physics steps make the contact, to
 * cover the cutter using the slot a frame later. The random pickup has a suite of its own, which
 * searches for a seed that gives the wanted draws. The fixture keeps the spawner and the bomb
 * quiet, so only placed pickups act.
 */
#include "support/BoardFixture.h"

#include "bonuses/AcceletateBonus.h"
#include "bonuses/BonusController.h"
#include "bonuses/LifeBonus.h"
#include "bonuses/RandomBonus.h"
#include "bonuses/SlowBonus.h"
#include "bonuses/TimeBonus.h"
#include "platform/AudioDevice.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "scenes/PickupTemplates.h"
#include "support/ComponentOf.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {
// Frames of one fixed physics step each, so a touch lands in a known frame.
constexpr float kStep = 0.02f;

ClipRef Clip(const std::string& name) {
    return std::make_shared<const AudioClip>(AudioClip{name, 22050, {0.0f}});
}

// The six bonus slots of the cutter, comparable as a whole so that a pickup writing a wrong slot shows.
struct Slots {
    // These initialisers read the player's slots when a Slots is made, so each object is a
    // snapshot of that moment. An expected value has to be made before the touch it is compared
    // with.
    BonusData enemy = Player::EnemySpeed;
    BonusData speed = Player::PlayerSpeed;
    SingleUseBonusData camera = Player::CameraSlope;
    SingleUseBonusData time = Player::PlayerTime;
    SingleUseBonusData life = Player::PlayerLife;
    SingleUseBonusData score = Player::PlayerScoreBonus;

    // The tuple holds copies and not references, so it stays usable after a temporary such as
    // Slots() is gone.
    auto Tied() const {
        return std::tuple(enemy.Duration, enemy.Value, speed.Duration, speed.Value, camera.LoopPassed,
                          camera.Value, time.LoopPassed, time.Value, life.LoopPassed, life.Value,
                          score.LoopPassed, score.Value);
    }
};

// A kind's template with named sounds, so the order of what plays can be told apart.
template <class Kind>
Template Voiced(const std::string& name) {
    return MakeTemplate(name, [name](GameObject& o) {
        o.tag = "BonusTag";
        Kind& pickup = o.AddComponent<Kind>();
        // A template named "speed" plays "speedApply" and then "speedVoice".
        pickup.applyClip = Clip(name + "Apply");
        pickup.applyVoiceClip = Clip(name + "Voice");
    });
}
}  // namespace

// An idle cutter on the strip board; no pickup falls and no bomb drops unless a test makes one.
class PickupKindsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StartLanded(StripLevel());
        ComponentOf<BonusController>(*engine->ActiveScene()->Find("BonusController")).TimeToBonus = 1e6f;
        Map().TimeToBomba = -1e6f;
    }
    GameObject& CutterObject() const { return Cutter().Object(); }
    // At the cutter's feet, within its trigger, when `atCutter`; well away from it otherwise.
    Bonus& Place(const Template& t, bool atCutter = false) const {
        const Vec3 c = Cutter().GetTransform().position;
        const Vec3 at = atCutter ? Vec3{c.x, 3, c.z} : Vec3{20, 1, 20};
        // Asking for the base class finds the pickup whatever its kind.
        return *engine->ActiveScene()->Instantiate(t, at).GetComponent<Bonus>();
    }
    // Keeps the order of the recording, so comparing the list also checks which clip played first.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> names;
        for (const auto& e : Recorder().Entries()) {
            if (e.action == "oneshot") {
                names.push_back(e.clip);
            }
        }
        return names;
    }
    RecordingAudioDevice& Recorder() const { return static_cast<RecordingAudioDevice&>(engine->Audio()); }
    std::vector<GameObject*> Pickups() const { return engine->ActiveScene()->FindAllWithTag("BonusTag"); }

    const PickupTemplates kinds = PickupTemplates::Make();
};

struct KindCase {
    const char* name;
    // A pointer to member, because the parameters are built without a fixture object; the test
    // applies it to its own kinds.
    Template PickupTemplates::*kind;
    // Edits a snapshot into the expected state. Slots it leaves alone must come out unchanged.
    std::function<void(Slots&)> effect;

    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class PickupKind : public PickupKindsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PickupKind, WritesItsOwnSlotThenPlaysBothClipsAndGoes) {
    Bonus& pickup = Place(kinds.*GetParam().kind);
    pickup.applyClip = Clip("apply");
    pickup.applyVoiceClip = Clip("voice");
    Slots expected;
    GetParam().effect(expected);
    // Drops sounds recorded during start-up, so only those of this touch are compared.
    Recorder().Clear();
    pickup.OnTouch(CutterObject());
    EXPECT_EQ(Slots().Tied(), expected.Tied());
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"apply", "voice"}));
    // The pickup is only marked at this point, so it can still be asked about after the touch.
    EXPECT_TRUE(pickup.Object().IsBeingDestroyed());
}

// Timed slots take a duration and a value: speed is 1.25 for 10 seconds. Single-use slots take
// LoopPassed and a value, where false means that the cutter has yet to use it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupKind,
    ::testing::Values(KindCase{"Speed", &PickupTemplates::speed, [](Slots& s) { s.speed = {10, 1.25f}; }},
                      KindCase{"Slow", &PickupTemplates::slow, [](Slots& s) { s.enemy = {10, 0.5f}; }},
                      KindCase{"Time", &PickupTemplates::time, [](Slots& s) { s.time = {false, 10}; }},
                      KindCase{"Life", &PickupTemplates::life, [](Slots& s) { s.life = {false, 1}; }},
                      KindCase{"Score", &PickupTemplates::score, [](Slots& s) { s.score = {false, 100}; }}),
    [](const auto& test) { return std::string(test.param.name); });

struct StateCase {
    Player::STATE state;
    bool takes;

    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << Player::StateName(c.state); }
};

class PickupTakenIn : public PickupKindsTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PickupTakenIn, OnlyAnIdleOrMovingCutterTakesAPickup) {
    Bonus& plain = Place(kinds.score);
    Bonus& gamble = Place(kinds.random);
    // Set after placing, with no step in between, so both touches happen in exactly this state.
    Player::State = GetParam().state;
    const Slots before;
    plain.OnTouch(CutterObject());
    gamble.OnTouch(CutterObject());
    EXPECT_EQ(plain.Object().IsBeingDestroyed(), GetParam().takes);
    EXPECT_EQ(gamble.Object().IsBeingDestroyed(), GetParam().takes);
    // Slots are compared only for a refused pickup. When the random one is taken, what it writes
    // depends on its draw.
    if (!GetParam().takes) {
        EXPECT_EQ(Slots().Tied(), before.Tied());
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, PickupTakenIn,
    ::testing::Values(StateCase{Player::cmIdle, true}, StateCase{Player::cmMoveLeft, true},
                      StateCase{Player::cmMoveRight, true}, StateCase{Player::cmMoveUp, true},
                      StateCase{Player::cmMoveDown, true}, StateCase{Player::cmDestruction, false},
                      StateCase{Player::cmBorning, false}, StateCase{Player::cmAwaitBorning, false},
                      StateCase{Player::cmLevelCompleted, false}, StateCase{Player::cmGameOverPrepare, false},
                      StateCase{Player::cmGameOver, false}, StateCase{Player::cmGameCompleted, false}),
    [](const auto& test) { return std::string(Player::StateName(test.param.state)); });

TEST_F(PickupKindsTest, OnlyTheCutterTakesAPickup) {
    Bonus& plain = Place(kinds.life);
    Bonus& gamble = Place(kinds.random);
    const Slots before;
    // The board and another pickup stand in for things that are not the cutter.
    plain.OnTouch(Map().Object());
    gamble.OnTouch(plain.Object());
    EXPECT_FALSE(plain.Object().IsBeingDestroyed());
    EXPECT_FALSE(gamble.Object().IsBeingDestroyed());
    EXPECT_EQ(Slots().Tied(), before.Tied());
}

TEST_F(PickupKindsTest, APickupTouchedWhileTheCutterIsBornStaysAndCanBeTakenLater) {
    // A restart brings the cutter back to its birth. It also makes a new spawner, so the timer set
    // in SetUp has to be set again.
    ASSERT_TRUE(engine->StartScene("MainGame"));
    ComponentOf<BonusController>(*engine->ActiveScene()->Find("BonusController")).TimeToBonus = 1e6f;
    ASSERT_EQ(Player::State, Player::cmBorning);
    const Bonus& pickup = Place(kinds.score, true);
    // The cutter drops onto it from above; its trigger reaches the pickup some frames before it lands.
    while (Player::State == Player::cmBorning && Cutter().GetTransform().position.y > 6) {
        Step(1, kStep);
    }
    ASSERT_EQ(Player::State, Player::cmBorning);
    ASSERT_EQ(Pickups().size(), 1u);
    // Still true, so the touch during birth left the score slot unwritten.
    EXPECT_TRUE(Player::PlayerScoreBonus->LoopPassed);

    Vec3& p = pickup.GetTransform().position;  // out of reach until the cutter is idle, then back
    p.x += 5;
    // The limit of 120 frames, 2.4 s, keeps the loop finite if the cutter never becomes idle.
    for (int frame = 0; frame < 120 && Player::State != Player::cmIdle; ++frame) {
        Step(1, kStep);
    }
    Step(30, kStep);
    ASSERT_EQ(Player::State, Player::cmIdle);
    ASSERT_EQ(Pickups().size(), 1u);
    p.x -= 5;
    // Two steps, one for the touch that fills the slot and one for the cutter to add the score.
    Step(2, kStep);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(Player::Score, 100);
}

struct TwiceCase {
    const char* name;
    Template PickupTemplates::*kind;
    // Reads the total the pickup changes, as a float so that score, lives and clock share one
    // test.
    std::function<float(const Player&)> read;
    float gain;

    friend void PrintTo(const TwiceCase& c, std::ostream* os) { *os << c.name; }
};

class PickupTakenTwice : public PickupKindsTest, public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(PickupTakenTwice, TwoOfAOneShotKindInOneFrameCountOnce) {
    // Low enough that two gains of 10 would reach only 50, so the limit of 60 cannot hide a pickup
    // counted twice.
    Player::TimeLeft = 30;
    const float before = GetParam().read(Cutter());
    Place(kinds.*GetParam().kind, true);
    // The second touch writes the same value into a slot still waiting for the cutter, so the
    // score rises by 100 and not by 200.
    Place(kinds.*GetParam().kind, true);
    Step(2, kStep);  // both are touched in the first frame, the cutter takes the slot in the second
    EXPECT_TRUE(Pickups().empty());
    EXPECT_NEAR(GetParam().read(Cutter()), before + GetParam().gain, 1e-3f);
    // More frames show that a used slot is not applied again.
    Step(10, kStep);
    EXPECT_NEAR(GetParam().read(Cutter()), before + GetParam().gain, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    OneShots, PickupTakenTwice,
    ::testing::Values(TwiceCase{"Score", &PickupTemplates::score,
                                [](const Player&) { return static_cast<float>(Player::Score); }, 100},
                      TwiceCase{"Life", &PickupTemplates::life,
                                [](const Player& p) { return static_cast<float>(p.Lifes); }, 1},
                      // The clock runs down as much as the total runs up; only the pickup changes their sum.
                      TwiceCase{"Time", &PickupTemplates::time,
                                [](const Player&) { return Player::TimeLeft + Player::TimeTotal; }, 10}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PickupKindsTest, ATimePickupWithFiftyFiveSecondsLeftFillsTheClockToSixty) {
    Player::TimeLeft = 55;
    Place(kinds.time, true);
    Step(2, kStep);
    EXPECT_TRUE(Pickups().empty());
    // 55 and 10 would make 65. The limit of 60 is applied first and that frame's time then comes
    // off, which leaves 59.98.
    EXPECT_FLOAT_EQ(Player::TimeLeft, 60 - kStep);
}

TEST_F(PickupKindsTest, ASecondSlowPickupRestartsTheTenSeconds) {
    Place(kinds.slow).OnTouch(CutterObject());
    // Three seconds, so the first pickup has 7 of its 10 left when the second is touched.
    Step(180);
    ASSERT_EQ(Player::EnemySpeed->Value, 0.5f);
    Place(kinds.slow).OnTouch(CutterObject());
    EXPECT_EQ(Player::EnemySpeed->Duration, 10);
    Step(594);  // 9.9 s: past the end of the first one
    EXPECT_EQ(Player::EnemySpeed->Value, 0.5f);
    // Now 606 frames, or 10.1 s, since the second touch, so the enemy factor is back at 1.
    Step(12);
    EXPECT_EQ(Player::EnemySpeed->Value, 1);
}

struct GambleCase {
    const char* name;
    int r;
    int k;
    std::vector<bool> entries;  // which of the gamble's templates are set
    std::function<void(Slots&)> effect;
    std::vector<std::string> sounds;

    friend void PrintTo(const GambleCase& c, std::ostream* os) { *os << c.name; }
};

class RandomBonusOutcome : public PickupKindsTest, public ::testing::WithParamInterface<GambleCase> {
protected:
    // The first seed whose draws are r and then, for r from 2, k: the order the pickup draws in.
    static uint32_t SeedFor(int r, int k) {
        // Has no upper limit: it runs until a seed gives the wanted draws, so r must be within 0
        // to 5 and, from 2 up, k within 0 to 3.
        for (uint32_t seed = 1;; ++seed) {
            Random::Seed(seed);
            // For r below 2 the second draw is skipped and k is ignored. The search leaves the
            // generator advanced, so the caller has to seed it again with the result.
            if (Random::Range(0, 6) == r && (r < 2 || Random::Range(0, 4) == k)) {
                return seed;
            }
        }
    }
    RandomBonus& Gamble() const {
        const std::vector<Template> all{Voiced<AcceletateBonus>("speed"), Voiced<SlowBonus>("slow"),
                                        Voiced<TimeBonus>("time"), Voiced<LifeBonus>("life")};
        RandomBonus& pickup = ComponentOf<RandomBonus>(Place(kinds.random).Object());
        pickup.Cache.clear();
        // A false entry becomes a null template that keeps its place, while a shorter list makes
        // the cache itself shorter.
        for (size_t i = 0; i < GetParam().entries.size(); ++i) {
            pickup.Cache.push_back(GetParam().entries[i] ? all[i] : nullptr);
        }
        pickup.applyClip = Clip("gamble");
        pickup.addPlayerSlowClip = Clip("playerSlow");
        return pickup;
    }
};

TEST_P(RandomBonusOutcome, AppliesTheDrawnEffectThenItsOwnClipAndGoes) {
    RandomBonus& pickup = Gamble();
    // Done before the snapshot, so the expected slots include it. Only an outcome that writes the
    // speed slot may replace it.
    Player::PlayerSpeed->GetBonus(1.25f, 4);  // a speed pickup still running
    Slots expected;
    GetParam().effect(expected);
    Scene& scene = *engine->ActiveScene();
    // Counted with the pickup present. It is only marked by the touch and still counts afterwards,
    // so an equal size means that nothing was added.
    const size_t objects = scene.Objects().size();
    Recorder().Clear();
    // Seeded last, so that the draws made by the touch are the first ones after the seed.
    Random::Seed(SeedFor(GetParam().r, GetParam().k));
    pickup.OnTouch(CutterObject());
    EXPECT_EQ(Slots().Tied(), expected.Tied());
    EXPECT_EQ(OneShots(), GetParam().sounds);
    EXPECT_TRUE(pickup.Object().IsBeingDestroyed());
    EXPECT_EQ(scene.Objects().size(), objects);  // the template's effect left nothing on the board
}

const std::vector<bool> kFullCache{true, true, true, true};

// A first draw of 0 tilts the camera and 1 slows the cutter; 2 to 5 each lead to the template at
// index k, whose clips play before the pickup's own. A null entry, or index 3 in a cache of three,
// changes no slot, yet the pickup still plays its clip and goes.
INSTANTIATE_TEST_SUITE_P(
    Draws, RandomBonusOutcome,
    ::testing::Values(
        GambleCase{"CameraTilt", 0, 0, kFullCache, [](Slots& s) { s.camera = {false, 1}; }, {"gamble"}},
        GambleCase{"CutterSlowdownReplacesTheSpeedUp", 1, 0, kFullCache,
                   [](Slots& s) { s.speed = {10, 0.5f}; }, {"playerSlow", "gamble"}},
        GambleCase{"FirstTemplate", 2, 0, kFullCache, [](Slots& s) { s.speed = {10, 1.25f}; },
                   {"speedApply", "speedVoice", "gamble"}},
        GambleCase{"SecondTemplate", 3, 1, kFullCache, [](Slots& s) { s.enemy = {10, 0.5f}; },
                   {"slowApply", "slowVoice", "gamble"}},
        GambleCase{"ThirdTemplate", 4, 2, kFullCache, [](Slots& s) { s.time = {false, 10}; },
                   {"timeApply", "timeVoice", "gamble"}},
        GambleCase{"FourthTemplate", 5, 3, kFullCache, [](Slots& s) { s.life = {false, 1}; },
                   {"lifeApply", "lifeVoice", "gamble"}},
        GambleCase{"EmptyEntry", 2, 1, {true, false, true, true}, [](Slots&) {}, {"gamble"}},
        GambleCase{"EntryPastAShortCache", 5, 3, {true, true, true}, [](Slots&) {}, {"gamble"}}),
    [](const auto& test) { return std::string(test.param.name); });
