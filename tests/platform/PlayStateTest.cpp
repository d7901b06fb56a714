/*
 * Shows that values which look global belong in fact to one engine at a time. Tally declares such
 * values, and Ticker changes them whenever its engine steps. Building an engine puts its fresh
 * state in play, a Scope switches to a chosen state and back, and the tests check that no engine
 * sees another's numbers.
 */
#include "platform/PlayState.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "support/FreshPlayState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Game-wide values declared as the game's own are, and listed nowhere else.
class Tally {
    // The initialisers here are the defaults a new engine starts from, so they are what the first
    // test expects.
    struct PlayPart {
        int ticks = 0;
        std::string last = "none";
        Ref<Component> keeper;
    };

public:
    static inline PlayField<&PlayPart::ticks> ticks;
    static inline PlayField<&PlayPart::last> last;
    static inline PlayField<&PlayPart::keeper> keeper;
};

// Counts its engine's frames in the game-wide tally and keeps itself as the tally's keeper.
class Ticker : public Component {
public:
    void OnBegin() override { Tally::keeper = this; }
    void Tick() override {
        ++Tally::ticks;
        Tally::last = GetScene().Name();
    }
};

std::unique_ptr<Engine> TickingEngine(const std::string& scene) {
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene(scene, [](Scene& s) { s.CreateObject("Ticker").AddComponent<Ticker>(); });
    EXPECT_TRUE(engine->StartScene(scene));
    return engine;
}

struct Seen {
    int ticks;
    std::string last;
    long frames;
};

// Copies the values out while the engine's state is in play. The result is built before the scope
// ends, so it holds that engine's numbers and stays valid after the switch back.
Seen In(Engine& engine) {
    const PlayState::Scope inside(engine.State());
    return {Tally::ticks, Tally::last, Time::frameCount};
}

TEST(PlayStateTest, ANewEngineStartsFromDefaultsThatNoListNames) {
    auto first = TickingEngine("First");
    first->Step(0.1f);
    Tally::ticks += 40;
    Time::timeScale = 0.5f;
    Random::Seed(99);
    // Taken as a copy before the second engine exists, because from then on Random answers from
    // the new state.
    const auto firstDraws = Random::State();

    const auto second = std::make_unique<Engine>();
    EXPECT_EQ(Tally::ticks, 0);
    EXPECT_EQ(*Tally::last, "none");
    EXPECT_FALSE(Tally::keeper);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_TRUE(Random::State() == std::mt19937{1});

    const Seen seen = In(*first);
    // One tick from the step plus the 40 added by hand; the frame count stays at 1, as only the
    // step moves it.
    EXPECT_EQ(seen.ticks, 41);
    EXPECT_EQ(seen.last, "First");
    EXPECT_EQ(seen.frames, 1);
    // Declared last, so it ends before either engine is destroyed.
    const PlayState::Scope inside(first->State());
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_TRUE(Random::State() == firstDraws);
    EXPECT_EQ(Tally::keeper.Get(), first->ActiveScene()->Find("Ticker")->GetComponent<Ticker>());
}

TEST(PlayStateTest, EngineSteppedByTurnsEachCountOnlyTheirOwnFrames) {
    auto a = TickingEngine("A");
    auto b = TickingEngine("B");
    for (int i = 0; i < 5; ++i) {
        a->Step(0.1f);
        // Engine b steps at i = 0, 2 and 4, which gives 3 frames against 5 for a.
        if (i % 2 == 0) {
            b->Step(0.1f);
        }
    }
    const Seen inA = In(*a);
    const Seen inB = In(*b);
    EXPECT_EQ(inA.ticks, 5);
    EXPECT_EQ(inA.last, "A");
    EXPECT_EQ(inA.frames, 5);
    EXPECT_EQ(inB.ticks, 3);
    EXPECT_EQ(inB.last, "B");
    EXPECT_EQ(inB.frames, 3);
}

TEST(PlayStateTest, WhenTheEngineInPlayGoesTheNewestOfTheOthersTakesOver) {
    const auto older = TickingEngine("Older");
    older->Step(0.1f);
    {
        // Ends with the inner block; the tally then has to read the older engine's single tick
        // without any scope being opened.
        const auto newer = TickingEngine("Newer");
        newer->Step(0.1f);
        newer->Step(0.1f);
        EXPECT_EQ(Tally::ticks, 2);
    }
    EXPECT_EQ(Tally::ticks, 1);
    EXPECT_EQ(*Tally::last, "Older");
}

TEST(PlayStateTest, ClearingTheStateStartsEveryRecordOverAndAScopeGivesBackTheOneBefore) {
    const FreshPlayState outside;
    Tally::ticks = 3;
    PlayState other;
    {
        const PlayState::Scope inside(other);
        Tally::ticks = 8;
        // Clears the state in play, which is other's. The 3 set outside belongs to a different
        // state and is still there once the scope closes.
        other.Clear();
        EXPECT_EQ(Tally::ticks, 0);
    }
    EXPECT_EQ(Tally::ticks, 3);
}

}  // namespace
