/*
 * Puts trigger volumes into an engine's scene, runs it frame by frame and reads back which objects
 * were told of a touch. AddVolume gives an object a volume and a TouchRecorder; the recorders
 * append to one log in the fixture, and Frame runs the engine and hands that log over. Both sides
 * of a touch write a line, so one touch gives two entries. A test places or moves its volumes
 * first and calls Frame after, since overlaps are looked for in the physics step.
 */
#include "platform/Engine.h"
#include "platform/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TouchLog = std::vector<std::string>;

// Writes "<self> touched <other>" for each OnTouch.
class TouchRecorder : public Component {
public:
    explicit TouchRecorder(TouchLog& touches) : log(&touches) {}
    void OnTouch(GameObject& other) override { log->push_back(Object().name + " touched " + other.name); }

private:
    // Points at the fixture's log and does not own it, so the log has to outlive the component.
    TouchLog* log;
};

class TriggerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        Time::fixedDeltaTime = kFrame;  // one physics step per frame, in exact binary steps
        engine.RegisterScene("Test", [](Scene&) {});
        ASSERT_TRUE(engine.StartScene("Test"));
    }

    // The shape comes by value, so its layer can be overwritten here: the layer argument wins over
    // one set in the shape.
    GameObject& AddVolume(const std::string& name, Layer layer, Vec3 position, TriggerVolume shape = {}) {
        GameObject& object = engine.ActiveScene()->CreateObject(name);
        object.transform.position = position;
        shape.layer = layer;
        object.trigger = shape;
        object.AddComponent<TouchRecorder>(touches);
        return object;
    }
    TouchLog Frame(float seconds = kFrame) {
        touches.clear();
        engine.Step(seconds);
        // Hands the lines out and leaves an empty log, so a frame's result never holds touches
        // from the frame before.
        return std::exchange(touches, {});
    }

    // Declared before the engine because members are destroyed in reverse order: the engine and
    // its recorders go first, while the log they point at still exists.
    TouchLog touches;
    Engine engine;
};

struct LayerCase {
    Layer a;
    Layer b;
    bool touch;
};

TEST_F(TriggerTest, OnlyTheListedLayerPairsTouch) {
    using enum Layer;
    const LayerCase cases[] = {
        {Player, Enemy, true},   {Player, Pickup, true},  {Enemy, Marker, true}, {Enemy, Pickup, true},
        {Player, Player, false}, {Player, Marker, false}, {Enemy, Enemy, false}, {Pickup, Pickup, false},
        {Pickup, Marker, false}, {Marker, Marker, false},
    };
    for (const LayerCase& c : cases) {
        // Both orders of creation are tried, so a pair cannot pass merely because its layers were
        // tested one way round.
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(c.a) << "-" << static_cast<int>(c.b)
                                              << (swapped ? " swapped" : ""));
            // Starts the scene anew, so the pair from the case before cannot add to the count.
            ASSERT_TRUE(engine.StartScene("Test"));
            AddVolume("a", swapped ? c.b : c.a, {});
            AddVolume("b", swapped ? c.a : c.b, {});
            EXPECT_EQ(Frame().size(), c.touch ? 2u : 0u);
            EXPECT_EQ(LayersTouch(c.a, c.b), c.touch);
        }
    }
}

struct ShapeCase {
    const char* what;
    Vec3 otherPosition;
    bool touch;
};

TEST_F(TriggerTest, VolumesAreVerticalCylinders) {
    // The player reaches 0.5 sideways, 0.5 down and 1 up; the enemy 0.5 sideways and 0.5 either way.
    const ShapeCase cases[] = {
        {"side by side, just inside", {0.99f, 0, 0}, true},
        {"side by side, just apart", {1.01f, 0, 0}, false},
        {"diagonal, inside", {0.7f, 0, 0.7f}, true},
        {"diagonal, apart", {0.72f, 0, 0.72f}, false},
        {"above, within reach up", {0, 1.4f, 0}, true},
        {"above, out of reach up", {0, 1.6f, 0}, false},
        {"below, within reach down", {0, -0.9f, 0}, true},
        {"below, out of reach down", {0, -1.1f, 0}, false},
        {"level in height but far off", {3, 0.5f, 0}, false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine.StartScene("Test"));
        AddVolume("player", Layer::Player, {}, {.radius = 0.5f, .below = 0.5f, .above = 1});
        AddVolume("enemy", Layer::Enemy, c.otherPosition);
        EXPECT_EQ(Frame().size(), c.touch ? 2u : 0u);
    }
}

TEST_F(TriggerTest, TouchFiresOnBothSidesWhenOverlapStartsAndAgainAfterReentry) {
    AddVolume("player", Layer::Player, {});
    GameObject& enemy = AddVolume("enemy", Layer::Enemy, {0.5f, 0, 0});

    EXPECT_THAT(Frame(), ElementsAre("player touched enemy", "enemy touched player"));
    EXPECT_THAT(Frame(), IsEmpty()) << "still overlapping";
    EXPECT_THAT(Frame(), IsEmpty());

    enemy.transform.position = {5, 0, 0};
    // This frame has to run while the two are apart: it lets the engine see the overlap end, so
    // the return counts as a new one.
    EXPECT_THAT(Frame(), IsEmpty());
    enemy.transform.position = {0.5f, 0, 0};
    EXPECT_THAT(Frame(), ElementsAre("player touched enemy", "enemy touched player"));
}

TEST_F(TriggerTest, TouchesAreTestedOnlyInFixedSteps) {
    AddVolume("player", Layer::Player, {});
    AddVolume("pickup", Layer::Pickup, {});
    EXPECT_THAT(Frame(kFrame / 2), IsEmpty()) << "no physics step yet";
    // The two halves of 0.125 add up to exactly one step of 0.25, so the touch is due in this
    // frame.
    EXPECT_THAT(Frame(kFrame / 2), ElementsAre("player touched pickup", "pickup touched player"));
}

TEST_F(TriggerTest, InactiveVolumesDoNotTouch) {
    AddVolume("player", Layer::Player, {});
    GameObject& enemy = AddVolume("enemy", Layer::Enemy, {});
    enemy.SetActive(false);
    EXPECT_THAT(Frame(), IsEmpty());
    enemy.SetActive(true);
    EXPECT_EQ(Frame().size(), 2u);
}

// A spawner that drops a pickup onto the player during its first tick.
class PickupDropper : public Component {
public:
    PickupDropper(Template pickup, Vec3 where) : what(std::move(pickup)), at(where) {}
    void Tick() override {
        if (what) {
            // The exchange empties the template as it is passed on, so later ticks find nothing to
            // spawn.
            GetScene().Instantiate(std::exchange(what, {}), at);
        }
    }

private:
    Template what;
    Vec3 at;
};

TEST_F(TriggerTest, ObjectSpawnedOntoAnotherTouchesBothSidesOnceItHasBegun) {
    AddVolume("player", Layer::Player, {});
    const Template coin = MakeTemplate("coin", [this](GameObject& o) {
        o.trigger = TriggerVolume{.layer = Layer::Pickup};
        o.AddComponent<TouchRecorder>(touches);
    });
    engine.ActiveScene()->CreateObject("dropper").AddComponent<PickupDropper>(coin, Vec3{});

    TouchLog all;
    // Collects three frames, so the test does not depend on which of them reports the touch, yet
    // still fails if it is reported twice.
    for (int i = 0; i < 3; ++i) {
        const TouchLog frame = Frame();
        all.insert(all.end(), frame.begin(), frame.end());
    }
    EXPECT_THAT(all, ElementsAre("player touched coin", "coin touched player"));
}

}  // namespace
