/*
 * Checks when coroutine sequences started on a game object run, resume and end. Small coroutines
 * report through pointers to flags and counters owned by the test, which steps the engine in fixed
 * quarter seconds and reads them between frames. Starting a sequence runs it at once up to its
 * first wait, and later frames resume it. Guards inside some coroutines count the frames still
 * allocated, so a test can tell a sequence that was freed from one that merely never resumed.
 */
#include "platform/Engine.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts live coroutine frames: a frame that is freed destroys its guard.
class FrameGuard {
public:
    explicit FrameGuard(int* liveFrames) : live(liveFrames) { ++*live; }
    ~FrameGuard() { --*live; }
    // A copy would lower the counter a second time without having raised it.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    int* live;
};

Sequence SetAfterWait(float seconds, bool* done, int* liveFrames) {
    // Lives in the coroutine frame, so it is destroyed both when the body finishes and when the
    // frame is destroyed while suspended in the wait.
    const FrameGuard guard(liveFrames);
    co_await Wait(seconds);
    *done = true;
}

Sequence SetAfterNextFrame(bool* done) {
    co_await NextFrame();
    *done = true;
}

Sequence CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

Sequence Stages(int* stage) {
    *stage = 1;
    co_await Wait(0.5f);
    *stage = 2;
    co_await NextFrame();
    *stage = 3;
}

// Stops everything on its object from inside, then starts a replacement that must survive the stop.
Sequence StopAllThenRestart(GameObject* object, bool* resumedAfterStop, int* replacementFrames) {
    // Moves the stop out of the StartSequence call and into a frame, where the object's sequences
    // are being resumed.
    co_await NextFrame();
    object->StopAllSequences();
    object->StartSequence(CountFrames(replacementFrames));
    // The stop does not cut off the code that called it; this sequence runs on to this wait and is
    // not resumed from it.
    co_await NextFrame();
    *resumedAfterStop = true;
}

class Starter : public Component {
public:
    explicit Starter(std::function<void(GameObject&)> onFirstTick) : action(std::move(onFirstTick)) {}
    void Tick() override {
        if (action) {
            // Empties the action before calling it, so it runs on the first tick only.
            std::exchange(action, {})(Object());
        }
    }

private:
    std::function<void(GameObject&)> action;
};

class SequenceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;  // exact in binary, so waits end on a known frame

    void SetUp() override {
        engine.RegisterScene("Test", [](Scene& s) { s.CreateObject("Holder"); });
        engine.RegisterScene("Other", [](Scene&) {});
        ASSERT_TRUE(engine.StartScene("Test"));
    }

    // Needs a live object named Holder in the active scene, since the lookup result is
    // dereferenced unchecked.
    GameObject& Holder() const { return *engine.ActiveScene()->Find("Holder"); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    Engine engine;
    int liveFrames = 0;
};

TEST_F(SequenceTest, RunsAtOnceToFirstWaitThenResumesFrameByFrame) {
    int stage = 0;
    Holder().StartSequence(Stages(&stage));
    EXPECT_EQ(stage, 1) << "before any frame";
    // The first frame brings the wait to 0.25 of 0.5 s, the second completes it, and the third
    // serves the NextFrame.
    Frames(1);
    EXPECT_EQ(stage, 1);
    Frames(1);
    EXPECT_EQ(stage, 2);
    Frames(1);
    EXPECT_EQ(stage, 3);
}

// Each frame adds 0.25 times timeScale, and the wait ends in the first frame that reaches the
// requested time. Waiting 0.3 s at scale 1 takes two frames, as 0.25 is short and 0.5 is enough;
// at scale 0.5 a frame adds 0.125, so 0.5 s takes four. A wait of zero still takes one frame.
struct WaitCase {
    float timeScale;
    float seconds;
    int framesToResume;  // 0: never
};

TEST_F(SequenceTest, WaitCountsScaledTime) {
    const WaitCase cases[] = {
        {1, 0.5f, 2}, {2, 0.5f, 1}, {0.5f, 0.5f, 4}, {1, 0, 1}, {1, 0.3f, 2}, {0, 0.5f, 0},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Wait(" << c.seconds << ") at timeScale " << c.timeScale);
        Time::timeScale = c.timeScale;
        bool done = false;
        Holder().StartSequence(SetAfterWait(c.seconds, &done, &liveFrames));
        int frames = 0;
        // The cap ends the case at timeScale 0, where the wait makes no progress.
        while (!done && frames < 40) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(done ? frames : 0, c.framesToResume);
        // A sequence that is still waiting holds the address of done, which goes out of scope with
        // this pass of the loop, so it must be freed here.
        Holder().StopAllSequences();
        EXPECT_EQ(liveFrames, 0);
    }
}

TEST_F(SequenceTest, NextFrameResumesEveryFrameEvenWhilePaused) {
    int frames = 0;
    Holder().StartSequence(CountFrames(&frames));
    Time::timeScale = 0;
    Frames(3);
    EXPECT_EQ(frames, 3);
}

TEST_F(SequenceTest, SequenceStartedDuringTickWaitsForTheNextFrame) {
    bool afterNextFrame = false;
    bool afterWait = false;
    engine.RegisterScene("Ticking", [&](Scene& s) {
        // Ticks come before sequences in a frame, so both sequences already exist when the first
        // frame reaches its sequence stage and must be held back there.
        s.CreateObject("Holder").AddComponent<Starter>([&](GameObject& o) {
            o.StartSequence(SetAfterNextFrame(&afterNextFrame));
            o.StartSequence(SetAfterWait(kFrame, &afterWait, &liveFrames));
        });
    });
    ASSERT_TRUE(engine.StartScene("Ticking"));
    Frames(1);
    EXPECT_FALSE(afterNextFrame) << "the frame it started in does not count";
    EXPECT_FALSE(afterWait) << "time that passed before it started does not count";
    Frames(1);
    EXPECT_TRUE(afterNextFrame);
    EXPECT_TRUE(afterWait);
}

TEST_F(SequenceTest, DestroyedObjectTakesItsSequencesWithIt) {
    bool done = false;
    Holder().StartSequence(SetAfterWait(0.5f, &done, &liveFrames));
    engine.ActiveScene()->Destroy(Holder());
    // One frame covers only half of the wait, so the count can reach zero only through the
    // object's removal.
    Frames(1);
    EXPECT_EQ(liveFrames, 0) << "the coroutine frame is freed";
    Frames(10);
    EXPECT_FALSE(done);
}

TEST_F(SequenceTest, SceneChangeEndsSequencesOfTheOldSceneOnly) {
    GameObject& keeper = engine.ActiveScene()->CreateObject("Keeper");
    engine.KeepAcrossLoads(keeper);
    bool holderDone = false;
    bool keeperDone = false;
    Holder().StartSequence(SetAfterWait(0.5f, &holderDone, &liveFrames));
    keeper.StartSequence(SetAfterWait(0.5f, &keeperDone, &liveFrames));

    ASSERT_TRUE(engine.StartScene("Other"));
    // StartScene replaces the scene without a frame in between. The one frame left is the
    // keeper's, with its whole wait still ahead.
    EXPECT_EQ(liveFrames, 1);
    Frames(2);
    EXPECT_FALSE(holderDone);
    EXPECT_TRUE(keeperDone);
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(SequenceTest, StopAllFromInsideASequenceStopsTheOthersAndKeepsLaterStarts) {
    bool resumedAfterStop = false;
    bool otherDone = false;
    int replacementFrames = 0;
    GameObject& holder = Holder();
    holder.StartSequence(StopAllThenRestart(&holder, &resumedAfterStop, &replacementFrames));
    // Needs two frames, so it is still waiting when the sequence started before it calls the stop
    // in frame 1.
    holder.StartSequence(SetAfterWait(kFrame * 2, &otherDone, &liveFrames));

    Frames(4);
    EXPECT_FALSE(resumedAfterStop);
    EXPECT_FALSE(otherDone);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_EQ(replacementFrames, 3) << "started during frame 1, it resumes in frames 2 to 4";
}

TEST_F(SequenceTest, StopAllBetweenFramesFreesEverySequence) {
    bool done = false;
    Holder().StartSequence(SetAfterWait(kFrame, &done, &liveFrames));
    Holder().StartSequence(SetAfterWait(kFrame, &done, &liveFrames));
    Holder().StopAllSequences();
    // Checked before any step: the frames are freed inside the stop call itself.
    EXPECT_EQ(liveFrames, 0);
    Frames(2);
    EXPECT_FALSE(done);
}

}  // namespace
