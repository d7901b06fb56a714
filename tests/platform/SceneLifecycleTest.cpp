/*
 * Checks the order in which an engine calls component hooks, steps physics, resumes sequences,
 * removes objects and changes scenes. Probes attached to objects write their label and the hook's
 * name into one shared log, which many tests compare with an exact list. A test calls Start to
 * store a builder and start the scene that runs it, then Frame to step the engine once and collect
 * what was logged meanwhile. Scripted hooks let a test spawn, destroy or load from inside a call.
 * Time advances by the seconds passed to a step, so results do not depend on the clock.
 */
#include "platform/Engine.h"
#include "platform/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using EventLog = std::vector<std::string>;

// Optional behaviour for a probe, so each test scripts only what it needs.
struct Hooks {
    std::function<void(Component&)> create = {};
    std::function<void(Component&)> tick = {};
    std::function<void(Component&)> physics = {};
};

// Writes "<label>.<hook>" for every lifecycle call it receives.
class Probe : public Component {
public:
    // Keeps only a pointer to the log, so the log must outlive the probe, including the Remove
    // calls made while the engine is torn down.
    Probe(EventLog& events, std::string name, Hooks script = {})
        : log(&events), label(std::move(name)), hooks(std::move(script)) {}

    void OnCreate() override {
        Record("Create");
        Run(hooks.create);
    }
    void OnActivate() override { Record("Activate"); }
    void OnBegin() override { Record("Begin"); }
    void Tick() override {
        Record("Tick");
        Run(hooks.tick);
    }
    void PhysicsTick() override {
        // Physics is logged only for a probe with a physics hook. The number of steps in a frame
        // depends on the accumulated time, and logging them all would add entries to the exact
        // lists of tests that are not about physics.
        if (hooks.physics) {
            Record("Physics");
            hooks.physics(*this);
        }
    }
    void OnRemove() override { Record("Remove"); }

private:
    void Record(const char* hook) const { log->push_back(label + "." + hook); }
    void Run(const std::function<void(Component&)>& hook) {
        if (hook) {
            hook(*this);
        }
    }

    EventLog* log;
    std::string label;
    Hooks hooks;
};

// Never finishes by itself; it ends when its object goes or its sequences are stopped. The first
// entry comes after the first wait, so starting it logs nothing.
Sequence LogEveryFrame(EventLog* log) {
    for (;;) {
        co_await NextFrame();
        log->push_back("Sequence");
    }
}

class SceneLifecycleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        // The registered lambda reads build when the scene is started, not when it is registered,
        // so one test can call Start several times with different contents.
        engine.RegisterScene("Test", [this](Scene& s) { build(s); });
    }

    void Start(std::function<void(Scene&)> builder) {
        build = std::move(builder);
        // A failed ASSERT returns from Start only, and the calling test goes on.
        ASSERT_TRUE(engine.StartScene("Test"));
    }
    Scene& ActiveScene() const { return *engine.ActiveScene(); }
    GameObject& MakeObject(Scene& scene, const std::string& name, Hooks hooks = {}) {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<Probe>(log, name, std::move(hooks));
        return object;
    }
    // Runs a frame and returns what happened during it.
    EventLog Frame(float seconds = kFrame) {
        log.clear();
        engine.Step(seconds);
        // Takes the entries and leaves the log empty, so what a test does between two frames is
        // logged from a clean start.
        return std::exchange(log, {});
    }

    EventLog log;  // declared before the engine so that removals during teardown still have a log
    Engine engine;
    std::function<void(Scene&)> build;
};

TEST_F(SceneLifecycleTest, StartCreatesEveryObjectBeforeAnyBegins) {
    Start([this](Scene& s) {
        GameObject& a = s.CreateObject("A");
        a.AddComponent<Probe>(log, "A1");
        a.AddComponent<Probe>(log, "A2");
        MakeObject(s, "B");
        MakeObject(s, "C").SetActive(false);
    });

    // Create and Activate run object by object, and Begin follows only when the whole scene is
    // built. C is switched off inside the builder, so it is created but neither activated nor
    // begun.
    EXPECT_THAT(log, ElementsAre("A1.Create", "A2.Create", "A1.Activate", "A2.Activate", "B.Create",
                                 "B.Activate", "C.Create", "A1.Begin", "A2.Begin", "B.Begin"));
    EXPECT_THAT(Frame(), ElementsAre("A1.Tick", "A2.Tick", "B.Tick"));
}

TEST_F(SceneLifecycleTest, InactiveObjectWaitsAndBeginsOnceWhenFirstActive) {
    Start([this](Scene& s) { MakeObject(s, "C").SetActive(false); });
    GameObject& c = *ActiveScene().Find("C");
    EXPECT_THAT(Frame(), IsEmpty());

    log.clear();
    c.SetActive(true);
    // SetActive calls OnActivate at once but leaves OnBegin to the next frame, where it runs ahead
    // of the first tick.
    EXPECT_THAT(log, ElementsAre("C.Activate"));
    EXPECT_THAT(Frame(), ElementsAre("C.Begin", "C.Tick"));

    c.SetActive(false);
    EXPECT_THAT(Frame(), IsEmpty());
    log.clear();
    c.SetActive(true);
    EXPECT_THAT(log, ElementsAre("C.Activate"));
    // Activate comes again with each switch to active, while Begin has already run and does not
    // repeat.
    EXPECT_THAT(Frame(), ElementsAre("C.Tick"));
}

TEST_F(SceneLifecycleTest, ActivatingParentActivatesActiveChildrenOnly) {
    Start([this](Scene& s) {
        GameObject& panel = MakeObject(s, "Panel");
        MakeObject(s, "Icon").SetParent(&panel);
        MakeObject(s, "Hidden").SetParent(&panel);
    });
    GameObject& panel = *ActiveScene().Find("Panel");
    GameObject& hidden = *ActiveScene().Find("Hidden");
    // Hidden is switched off by itself and Icon only through its parent. That difference decides
    // which of them comes back with the panel.
    hidden.SetActive(false);
    panel.SetActive(false);
    EXPECT_THAT(Frame(), IsEmpty()) << "children of an inactive parent do not tick";

    log.clear();
    panel.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Panel.Activate", "Icon.Activate"));

    log.clear();
    panel.SetActive(false);
    // Sets Hidden's own state while the parent is still off. Nothing is logged now, but the next
    // activation of the panel includes it.
    hidden.SetActive(true);
    EXPECT_THAT(log, IsEmpty()) << "still under an inactive parent";
    panel.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Panel.Activate", "Icon.Activate", "Hidden.Activate"));
}

TEST_F(SceneLifecycleTest, ComponentAddedDuringCreateRunsEachHookOnce) {
    // The helper probe is added without hooks of its own, so the chain of additions stops after
    // one level.
    const Hooks addsHelper{.create = [this](Component& c) { c.Object().AddComponent<Probe>(log, "Helper"); }};
    const Template tool =
        MakeTemplate("Tool", [&](GameObject& o) { o.AddComponent<Probe>(log, "Tool", addsHelper); });

    Start([&](Scene& s) { s.Instantiate(tool, {}); });
    // Helper is added while Tool is inside OnCreate, yet both are created before either is
    // activated, and each hook appears once for each of them.
    EXPECT_THAT(log, ElementsAre("Tool.Create", "Helper.Create", "Tool.Activate", "Helper.Activate",
                                 "Tool.Begin", "Helper.Begin"))
        << "at scene start";

    log.clear();
    ActiveScene().Instantiate(tool, {});
    // Begin is missing from this list because no frame has run since the call; instantiating
    // during play only creates and activates.
    EXPECT_THAT(log, ElementsAre("Tool.Create", "Helper.Create", "Tool.Activate", "Helper.Activate"))
        << "during play";
}

TEST_F(SceneLifecycleTest, ObjectInstantiatedDuringTickBeginsAtNextTickPass) {
    const Template spark = MakeTemplate("Spark", [this](GameObject& o) {
        o.tag = "Fx";
        o.AddComponent<Probe>(log, "Spark");
    });
    bool spawned = false;
    const Hooks spawnOnce{.tick = [&](Component& c) {
        // The exchange returns the old value and sets the flag in one go, so only the first tick
        // spawns and later frames keep a single Spark.
        if (!std::exchange(spawned, true)) {
            c.GetScene().Instantiate(spark, {1, 2, 3}, Quat::Euler(0, 90, 0));
        }
    }};
    Start([&](Scene& s) { MakeObject(s, "Spawner", spawnOnce); });

    // Create and Activate run inside the Instantiate call, in the middle of the tick pass. The new
    // object gets no tick in that pass.
    EXPECT_THAT(Frame(), ElementsAre("Spawner.Tick", "Spark.Create", "Spark.Activate"));
    // Pending Begin calls are made before the tick pass, so Spark begins ahead of the tick of the
    // older Spawner. Ticks then run in creation order.
    EXPECT_THAT(Frame(), ElementsAre("Spark.Begin", "Spawner.Tick", "Spark.Tick"));
    EXPECT_THAT(Frame(), ElementsAre("Spawner.Tick", "Spark.Tick"));

    const GameObject* made = ActiveScene().FindWithTag("Fx");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Spark");
    EXPECT_EQ(made->transform.position, Vec3(1, 2, 3));
    EXPECT_EQ(made->transform.rotation, Quat::Euler(0, 90, 0));
}

TEST_F(SceneLifecycleTest, ComponentsAddedDuringPlayAreCreatedAtOnceAndBeginBeforeTheirFirstTick) {
    Start([](Scene&) {});
    GameObject& late = ActiveScene().CreateObject("Late");
    late.AddComponent<Probe>(log, "L");
    EXPECT_THAT(log, ElementsAre("L.Create", "L.Activate"));
    EXPECT_THAT(Frame(), ElementsAre("L.Begin", "L.Tick"));

    late.AddComponent<Probe>(log, "M");
    EXPECT_THAT(log, ElementsAre("M.Create", "M.Activate")) << "added to an object that has already begun";
    // M begins before L ticks, although L was added first, because the pending Begin calls finish
    // before the tick pass starts.
    EXPECT_THAT(Frame(), ElementsAre("M.Begin", "L.Tick", "M.Tick"));
}

TEST_F(SceneLifecycleTest, TemplateThatInstantiatesAnotherCreatesBoth) {
    const Template wheel =
        MakeTemplate("Wheel", [this](GameObject& o) { o.AddComponent<Probe>(log, "Wheel"); });
    const Template cart = MakeTemplate("Cart", [&](GameObject& o) {
        o.AddComponent<Probe>(log, "Cart");
        // Runs while the cart is still being filled, so the cart object exists but its probe has
        // not been created yet.
        o.GetScene().Instantiate(wheel, o.transform.position).SetParent(&o);
    });
    Start([](Scene&) {});

    ActiveScene().Instantiate(cart, {});
    // Wheel is complete before Cart's own components are created, since the inner Instantiate
    // returns first. Begin and Tick then put Cart first, as its object was made before the
    // wheel's.
    EXPECT_THAT(log, ElementsAre("Wheel.Create", "Wheel.Activate", "Cart.Create", "Cart.Activate"));
    EXPECT_THAT(Frame(), ElementsAre("Cart.Begin", "Wheel.Begin", "Cart.Tick", "Wheel.Tick"));
}

TEST_F(SceneLifecycleTest, FrameRunsTicksPhysicsSequencesDestroysThenSceneChangeThenInput) {
    engine.RegisterScene("Next", [this](Scene&) {
        // The builder reports whether the key press is still visible to it, which shows that input
        // is cleared after the scene change and not before.
        log.push_back(engine.input.GetKeyDown("escape") ? "Build with key" : "Build without key");
    });
    const Hooks script{
        .create = [this](Component& c) { c.Object().StartSequence(LogEveryFrame(&log)); },
        .tick =
            [this](Component& c) {
                // Both requests are made in the middle of the tick pass but carried out later in
                // the frame. Victim therefore still ticks after Main has asked for its
                // destruction.
                c.GetScene().Destroy(*c.GetScene().Find("Victim"));
                engine.LoadScene("Next");
            },
        .physics = [](Component&) {},
    };
    Start([&](Scene& s) {
        MakeObject(s, "Main", script);
        MakeObject(s, "Victim");
    });

    engine.input.PressKey("escape");
    // Victim is removed by the destroy pass and Main by the scene change that follows, so the two
    // Remove entries mark two separate stages.
    EXPECT_THAT(Frame(), ElementsAre("Main.Tick", "Victim.Tick", "Main.Physics", "Sequence", "Victim.Remove",
                                     "Main.Remove", "Build with key"));
    EXPECT_EQ(ActiveScene().Name(), "Next");
    EXPECT_FALSE(engine.input.GetKeyDown("escape"));
}

// Time left over from a frame carries into the next one. With steps of 0.25 s, frames of 0.375 and
// 0.125 give one step with 0.125 left, then a second step, two in all. At timeScale 2 a single
// frame of 0.125 already counts as 0.25 and gives one step.
struct PhysicsCase {
    float timeScale;
    std::vector<float> frames;
    int expectedSteps;
};

TEST_F(SceneLifecycleTest, PhysicsStepsFollowScaledTime) {
    const std::vector<PhysicsCase> cases{
        {1, {0.25f}, 1},  {1, {0.125f, 0.125f}, 1},  {1, {0.625f}, 2},  {1, {0.375f, 0.125f}, 2},
        {2, {0.125f}, 1}, {0.5f, {0.25f, 0.25f}, 1}, {0, {1, 1, 1}, 0},
    };
    int steps = 0;
    const Hooks countSteps{.physics = [&](Component&) { ++steps; }};
    for (const PhysicsCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "timeScale " << c.timeScale << ", " << c.frames.size() << " frames");
        Time::fixedDeltaTime = 0.25f;  // exact in binary, so the sums below are too
        Time::timeScale = c.timeScale;
        Start([&](Scene& s) { MakeObject(s, "Body", countSteps); });
        steps = 0;
        for (float seconds : c.frames) {
            engine.Step(seconds);
        }
        EXPECT_EQ(steps, c.expectedSteps);
        // Delta time holds the last frame alone, not the sum, hence frames.back().
        EXPECT_FLOAT_EQ(Time::deltaTime, c.frames.back() * c.timeScale);
    }
}

TEST_F(SceneLifecycleTest, DeltaTimeIsScaledAndNotClamped) {
    Time::timeScale = 3;
    // No scene has been started here; time advances without one. A frame of 2.5 s at scale 3 gives
    // 7.5, far longer than an ordinary frame, and must come through whole.
    engine.Step(2.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 7.5f);
}

// A handle that outlived its object reads as absent; following it anyway stops the game with a message
// instead of reading through a null pointer.
TEST_F(SceneLifecycleTest, FollowingAHandleToADestroyedObjectStopsWithAMessage) {
    // In this style the child process runs the test binary again from the start of this test
    // instead of continuing from the fork, so the setup below is repeated for each EXPECT_DEATH.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ObjectRef object;
    Ref<Probe> probe;
    Start([&](Scene& s) {
        GameObject& gone = MakeObject(s, "Gone");
        object = &gone;
        probe = gone.GetComponent<Probe>();
    });
    ActiveScene().Destroy(*object);
    // Destroy only marks the object; the handles become empty once this frame has removed it.
    Frame();
    ASSERT_FALSE(object);
    ASSERT_FALSE(probe);
    EXPECT_DEATH(static_cast<void>(object->name.size()), "followed a reference to an object that is gone");
    EXPECT_DEATH(probe->Tick(), "followed a reference to an object that is gone");
    // Checks the dereference operator separately from the arrow used above.
    EXPECT_DEATH(static_cast<void>(&*probe), "followed a reference to an object that is gone");
}

TEST_F(SceneLifecycleTest, DestroyHappensAtEndOfFrameAndTakesChildren) {
    ObjectRef parent;
    ObjectRef child;
    Ref<Probe> childProbe;
    bool seenLaterInFrame = false;
    const Hooks destroyer{.tick = [&](Component& c) {
        // In the second frame the handle is already empty, so the destroyer does not ask again.
        if (parent) {
            c.GetScene().Destroy(*parent);
        }
    }};
    // Watcher is created last and so ticks after Destroyer has made its request. The flag is
    // overwritten on each tick, so it has to be read before another frame runs.
    const Hooks watcher{.tick = [&](Component&) { seenLaterInFrame = parent && child && childProbe; }};
    Start([&](Scene& s) {
        MakeObject(s, "Destroyer", destroyer);
        GameObject& p = MakeObject(s, "Parent");
        GameObject& c = MakeObject(s, "Child");
        c.SetParent(&p);
        MakeObject(s, "Watcher", watcher);
        parent = &p;
        child = &c;
        childProbe = c.GetComponent<Probe>();
    });

    const EventLog frame = Frame();
    EXPECT_TRUE(seenLaterInFrame) << "handles stay valid until the end of the frame";
    // The doomed objects still get their ticks for this frame, and the parent's Remove comes
    // before the child's.
    EXPECT_THAT(frame, ElementsAre("Destroyer.Tick", "Parent.Tick", "Child.Tick", "Watcher.Tick",
                                   "Parent.Remove", "Child.Remove"));
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(ActiveScene().Objects().size(), 2u);
    EXPECT_THAT(Frame(), ElementsAre("Destroyer.Tick", "Watcher.Tick"));
}

TEST_F(SceneLifecycleTest, DelayedDestroyCountsScaledTimeAndStandsStillWhilePaused) {
    Start([this](Scene& s) { MakeObject(s, "Fuse"); });
    const ObjectRef fuse = ActiveScene().Find("Fuse");
    // The countdown goes 0.25 in the first frame, nothing in ten paused ones, then 0.25 more,
    // which reaches 0.5. If paused frames counted, the fuse would be gone after the first of them.
    ActiveScene().Destroy(*fuse, 0.5f);

    engine.Step(0.25f);
    EXPECT_TRUE(fuse);
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.25f);
    }
    EXPECT_TRUE(fuse) << "paused";
    Time::timeScale = 1;
    // The frame in which the delay runs out still ticks the object before removing it.
    EXPECT_THAT(Frame(0.25f), ElementsAre("Fuse.Tick", "Fuse.Remove"));
    EXPECT_FALSE(fuse);
}

TEST_F(SceneLifecycleTest, FindSkipsObjectsBeingDestroyed) {
    Start([this](Scene& s) {
        for (const char* name : {"First", "Second", "Third"}) {
            MakeObject(s, name).tag = "Crate";
        }
        MakeObject(s, "Lid").SetParent(s.Find("First"));
    });
    Scene& scene = ActiveScene();
    // No frame runs in this test, so First still exists during the checks below. The lookups leave
    // it out from the moment of the request, while Third stays visible until its delay ends.
    scene.Destroy(*scene.Find("First"));
    scene.Destroy(*scene.Find("Third"), 1);

    EXPECT_EQ(scene.FindWithTag("Crate"), scene.Find("Second"));
    // The matches come back in creation order.
    EXPECT_EQ(scene.FindAllWithTag("Crate"), (std::vector{scene.Find("Second"), scene.Find("Third")}));
    EXPECT_EQ(scene.Find("First"), nullptr);
    EXPECT_EQ(scene.Find("Lid"), nullptr) << "a child goes with its parent";
    EXPECT_NE(scene.Find("Third"), nullptr) << "its delay has not run out";
    EXPECT_EQ(scene.FindWithTag("Nothing"), nullptr);
}

TEST_F(SceneLifecycleTest, KeptObjectAndItsChildrenSurviveASceneChange) {
    engine.RegisterScene("Next", [this](Scene& s) { MakeObject(s, "Fresh"); });
    Start([this](Scene& s) {
        GameObject& hud = MakeObject(s, "Hud");
        MakeObject(s, "Icon").SetParent(&hud);
        MakeObject(s, "Level");
        // Only the parent is named; Icon is kept because it hangs below it.
        engine.KeepAcrossLoads(hud);
    });
    const ObjectRef hud = ActiveScene().Find("Hud");
    const ObjectRef icon = ActiveScene().Find("Icon");
    const ObjectRef level = ActiveScene().Find("Level");
    const Ref<Probe> hudProbe = hud->GetComponent<Probe>();

    engine.LoadScene("Next");
    const EventLog change = Frame();
    // The request made outside a frame waits for the end of this one, so the old scene ticks once
    // more. Then Level goes and the new scene is built and begun within the same frame. The kept
    // objects get no second Create, Activate or Begin.
    EXPECT_THAT(change, ElementsAre("Hud.Tick", "Icon.Tick", "Level.Tick", "Level.Remove", "Fresh.Create",
                                    "Fresh.Activate", "Fresh.Begin"));
    ASSERT_TRUE(hud);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(hudProbe);
    EXPECT_FALSE(level);
    // Kept objects belong to the new scene afterwards, so lookups there find them and their scene
    // reference stays usable.
    EXPECT_EQ(&hud->GetScene(), &ActiveScene());
    EXPECT_EQ(&icon->GetScene(), &ActiveScene());
    EXPECT_EQ(ActiveScene().Find("Hud"), hud.Get());
    EXPECT_THAT(Frame(), ElementsAre("Hud.Tick", "Icon.Tick", "Fresh.Tick"));
}

TEST_F(SceneLifecycleTest, SendMessageReachesEveryHandlerOfThatName) {
    Start([](Scene&) {});
    GameObject& target = ActiveScene().CreateObject("Target");
    std::vector<std::string> heard;
    target.AddComponent<Component>().RegisterMessage(
        "Hit", [&](const std::string& arg) { heard.push_back("a" + arg); });
    // A component with no handler sits between the two that have one, so delivery must go on past
    // it.
    target.AddComponent<Component>();
    target.AddComponent<Component>().RegisterMessage(
        "Hit", [&](const std::string& arg) { heard.push_back("b" + arg); });

    EXPECT_TRUE(target.SendMessage("Hit", "3"));
    EXPECT_THAT(heard, ElementsAre("a3", "b3"));
    heard.clear();
    // The result tells whether a handler was found. Names match by exact case, so "hit" does not
    // reach "Hit".
    EXPECT_FALSE(target.SendMessage("Heal", "3"));
    EXPECT_FALSE(target.SendMessage("hit"));
    EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
