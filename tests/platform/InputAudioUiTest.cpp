/*
 * Covers the parts of the platform layer that a player touches or hears: input, sound, two widgets
 * and the animation curve. Input tests feed raw events, read the frame's view of them and call
 * EndFrame, which drops the edges and settles the touches that remain. Audio tests drive sources
 * inside a running engine and compare the requests its recording device has logged, so order
 * matters as much as content. The widget and curve tests need no engine.
 */
#include "platform/AnimationCurve.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Phase = Touch::Phase;

// This frame's touch list as (finger, phase, position) in order.
std::vector<std::tuple<int, Phase, Vec2>> Listed(const Input& input) {
    std::vector<std::tuple<int, Phase, Vec2>> listed;
    for (const Touch& t : input.Touches()) {
        listed.emplace_back(t.fingerId, t.phase, t.position);
    }
    return listed;
}

TEST(InputTest, TouchGoesFromBeganThroughMovedAndStationaryToEnded) {
    Input input;
    input.BeginTouch(1, {10, 20});
    input.MoveTouch(1, {11, 20});
    input.MoveTouch(1, {12, 20});
    // One finger takes two entries in its first frame: Began at the place it went down and Moved
    // at the latest position. The step to 11 is overwritten by the one to 12.
    EXPECT_THAT(Listed(input), ElementsAre(std::tuple{1, Phase::Began, Vec2(10, 20)},
                                           std::tuple{1, Phase::Moved, Vec2(12, 20)}))
        << "the start keeps where it went down; moves within a frame are one";

    input.EndFrame();
    input.BeginTouch(2, {50, 50});
    // After EndFrame the finger is back to one entry, Stationary at its last position, and keeps
    // its place ahead of the newer finger.
    EXPECT_THAT(Listed(input), ElementsAre(std::tuple{1, Phase::Stationary, Vec2(12, 20)},
                                           std::tuple{2, Phase::Began, Vec2(50, 50)}));

    input.EndFrame();
    input.MoveTouch(1, {30, 25});
    EXPECT_THAT(Listed(input), ElementsAre(std::tuple{1, Phase::Moved, Vec2(30, 25)},
                                           std::tuple{2, Phase::Stationary, Vec2(50, 50)}));

    input.EndFrame();
    input.EndTouch(1, {31, 26});
    input.MoveTouch(1, {99, 99});  // gone: ignored
    EXPECT_THAT(Listed(input), ElementsAre(std::tuple{1, Phase::Ended, Vec2(31, 26)},
                                           std::tuple{2, Phase::Stationary, Vec2(50, 50)}));

    input.EndFrame();
    EXPECT_THAT(Listed(input), ElementsAre(std::tuple{2, Phase::Stationary, Vec2(50, 50)}))
        << "ended touches are dropped";
}

TEST(InputTest, ATapWithinOneFrameIsSeenGoingDownThenUpThenDropped) {
    Input input;
    input.BeginTouch(3, {5, 5});
    input.EndTouch(3, {6, 5});
    // The finished touch must not swallow the new one: the same finger id gives a second Began,
    // and that one alone survives the frame.
    input.BeginTouch(3, {40, 40});  // the same finger again, in the same frame
    EXPECT_THAT(Listed(input),
                ElementsAre(std::tuple{3, Phase::Began, Vec2(5, 5)}, std::tuple{3, Phase::Ended, Vec2(6, 5)},
                            std::tuple{3, Phase::Began, Vec2(40, 40)}));
    input.EndFrame();
    EXPECT_THAT(Listed(input), ElementsAre(std::tuple{3, Phase::Stationary, Vec2(40, 40)}));
    input.EndTouch(3, {41, 40});
    input.EndFrame();
    EXPECT_THAT(input.Touches(), IsEmpty());
}

TEST(InputTest, KeyEdgesLastOneFrameAndHeldStateLastsUntilRelease) {
    Input input;
    input.PressKey("left");
    EXPECT_TRUE(input.GetKeyDown("left"));
    EXPECT_TRUE(input.GetKey("left"));
    EXPECT_FALSE(input.GetKeyDown("right"));

    input.EndFrame();
    EXPECT_FALSE(input.GetKeyDown("left"));
    EXPECT_TRUE(input.GetKey("left"));

    input.ReleaseKey("left");
    EXPECT_TRUE(input.GetKeyUp("left"));
    EXPECT_FALSE(input.GetKey("left"));

    input.EndFrame();
    EXPECT_FALSE(input.GetKeyUp("left"));

    // Down and up within one frame leave both edges visible though the key is no longer held, so
    // code that polls once a frame still sees the press.
    input.PressKey("escape");
    input.ReleaseKey("escape");
    EXPECT_TRUE(input.GetKeyDown("escape") && input.GetKeyUp("escape"));
    EXPECT_FALSE(input.GetKey("escape"));
}

TEST(InputTest, NewsIsAKeyEdgeAChangedFingerOrAPressButNotAFingerHeldStill) {
    Input input;
    EXPECT_FALSE(input.HasNews());
    input.BeginTouch(1, {10, 10});
    EXPECT_TRUE(input.HasNews());
    input.EndFrame();
    EXPECT_FALSE(input.HasNews()) << "held without moving";
    input.MoveTouch(1, {20, 10});
    EXPECT_TRUE(input.HasNews());
    input.EndFrame();
    // The finger is held still by now, so the release edge alone makes the news, even for a key
    // that was not pressed here.
    input.ReleaseKey("up");
    EXPECT_TRUE(input.HasNews());
    input.EndFrame();
    input.PressWidget({});
    EXPECT_TRUE(input.HasNews());
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Scenes have to be registered before they can be started, and MakeSource relies on an active
    // scene. "Other" is there for the scene change test.
    void SetUp() override {
        engine.RegisterScene("Test", [](Scene&) {});
        engine.RegisterScene("Other", [](Scene&) {});
        ASSERT_TRUE(engine.StartScene("Test"));
    }

    // The source belongs to the scene object created here, so the reference is good until that
    // object or its scene goes.
    AudioSource& MakeSource(const std::string& clipName) {
        AudioSource& source = engine.ActiveScene()->CreateObject("Speaker").AddComponent<AudioSource>();
        source.clip = Clip(clipName);
        return source;
    }
    // A second of silence under the name.
    static ClipRef Clip(const std::string& name) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->samples.assign(static_cast<size_t>(clip->sampleRate), 0.0f);
        return clip;
    }
    // "<action> <clip>" per request, with the clip left out where the request names none.
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (const auto& e : device->Entries()) {
            heard.push_back(e.clip.empty() ? e.action : e.action + " " + e.clip);
        }
        return heard;
    }

    Engine engine;
    // Must stay below engine, which it reads while being initialised. The cast gives null if the
    // engine's device is of another type; the first test asserts that it is not.
    const RecordingAudioDevice* device = dynamic_cast<const RecordingAudioDevice*>(&engine.Audio());
};

TEST_F(AudioSourceTest, RecordsStartPauseStopAndOneShots) {
    ASSERT_NE(device, nullptr);
    AudioSource& music = MakeSource("theme");
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    // Play on a paused source begins the clip again: the log shows a second "start", not a
    // "resume".
    music.Play();
    music.Stop();
    // Stopping a stopped source sends no request, and neither does a one-shot without a clip, so
    // the log below holds one "stop".
    music.Stop();
    music.PlayOneShot(Clip("coin"));
    music.PlayOneShot(nullptr);

    EXPECT_THAT(Heard(), ElementsAre("start theme", "pause", "start theme", "stop", "oneshot coin"));
    EXPECT_EQ(device->Count("start", "theme"), 2);
    EXPECT_EQ(device->Count("stop", ""), 1);
}

TEST_F(AudioSourceTest, SourceWithoutClipStaysSilent) {
    AudioSource& silent = MakeSource("");
    silent.clip = nullptr;
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(AudioSourceTest, PlayingOrPausedSourceStopsWhenItsObjectIsRemoved) {
    AudioSource& playing = MakeSource("engine-hum");
    AudioSource& paused = MakeSource("wind");
    MakeSource("unused");
    playing.Play();
    paused.Play();
    paused.Pause();
    // The ids are taken while the log holds the two starts, as a removed source can no longer be
    // asked. They tie each later "stop" to its own source.
    const std::vector<uint64_t> ids{device->Entries()[0].sourceId, device->Entries()[1].sourceId};
    engine.ActiveScene()->Destroy(playing.Object());
    engine.ActiveScene()->Destroy(paused.Object());
    engine.Step(0.02f);

    // A paused source gets its "stop" too, since the device still holds its sound. The third
    // source was never played and causes no request.
    ASSERT_THAT(Heard(), ElementsAre("start engine-hum", "start wind", "pause", "stop", "stop"));
    EXPECT_EQ(device->Entries()[3].sourceId, ids[0]);
    EXPECT_EQ(device->Entries()[4].sourceId, ids[1]);
}

TEST_F(AudioSourceTest, UnPauseResumesAPausedSourceOnly) {
    AudioSource& music = MakeSource("theme");
    // UnPause before the first Play, and again while playing, does nothing; the single "resume"
    // comes from the call after Pause.
    music.UnPause();
    music.Play();
    music.UnPause();
    music.Pause();
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_THAT(Heard(), ElementsAre("start theme", "pause", "resume"));
}

// Sound runs in real time, so a clip ends after its length even while the game's time stands still.
TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsPlayingAfterItsLength) {
    AudioSource& once = MakeSource("chime");
    AudioSource& loop = MakeSource("hum");
    loop.loop = true;
    once.Play();
    loop.Play();
    // With the scale at 0 game time does not advance, yet the two steps add up to 1.2 seconds of
    // real time: 0.6 is still inside the one-second clip, 1.2 is past its end.
    Time::timeScale = 0;
    engine.Step(0.6f);
    EXPECT_TRUE(once.IsPlaying());
    engine.Step(0.6f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
    once.Stop();  // nothing left to stop
    EXPECT_EQ(device->Count("stop", ""), 0);
}

TEST_F(AudioSourceTest, StopSilencesTheSourcesOneShotsUntilTheyHaveEnded) {
    AudioSource& effects = MakeSource("");
    effects.PlayOneShot(Clip("coin"));
    effects.Stop();
    effects.PlayOneShot(Clip("coin"));
    // At 1.1 seconds the one-second clip is over, so the second Stop finds nothing to silence and
    // the log gains no entry. The first Stop came while "coin" was still sounding.
    engine.Step(1.1f);
    effects.Stop();
    EXPECT_THAT(Heard(), ElementsAre("oneshot coin", "stop", "oneshot coin"));
}

TEST_F(AudioSourceTest, SceneChangeStopsTheOldScenesSources) {
    MakeSource("theme").Play();
    ASSERT_TRUE(engine.StartScene("Other"));
    EXPECT_THAT(Heard(), ElementsAre("start theme", "stop"));
}

TEST(ToggleTest, NotifiesListenersOnlyWhenTheValueChanges) {
    Toggle toggle;
    std::vector<bool> heard;
    toggle.onValueChanged.emplace_back([&](bool on) { heard.push_back(on); });
    // A toggle starts on, so this call changes nothing and is not heard. Turning it off is heard
    // as false, the repeat is not, Click is heard as true, and the last call changes the value
    // silently.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    toggle.Click();
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_THAT(heard, ElementsAre(false, true));
}

TEST(ButtonTest, ClickRunsActionsOnlyWhileInteractable) {
    Button button;
    int clicks = 0;
    button.onClick.emplace_back([&] { ++clicks; });
    // Click has to survive its own list being emptied while it runs. The next click then finds no
    // actions, so the count stays at 1.
    button.onClick.emplace_back([&] { button.onClick.clear(); });  // rebuilding the list mid-click is allowed
    button.interactable = false;
    button.Click();
    EXPECT_EQ(clicks, 0);
    button.interactable = true;
    button.Click();
    EXPECT_EQ(clicks, 1);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

struct CurvePoint {
    float t;
    float value;
};

TEST(AnimationCurveTest, LinearBetweenKeysAndFlatBeyondTheEnds) {
    // The slope is 10 from 0 to 1 and -10 from 1 to 3. At 2.5, three quarters of the second
    // stretch are done: 10 - 20 * 0.75 = -5.
    const AnimationCurve curve({{0, 0}, {1, 10}, {3, -10}});
    const CurvePoint points[] = {{-5, 0}, {0, 0},     {0.25f, 2.5f}, {1, 10},
                                 {2, 0},  {2.5f, -5}, {3, -10},      {9, -10}};
    for (const CurvePoint& p : points) {
        EXPECT_FLOAT_EQ(curve.Evaluate(p.t), p.value) << "at t = " << p.t;
    }
    // A single key gives its value everywhere, and a curve without keys gives 0 instead of reading
    // a missing key.
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 7}}).Evaluate(-1), 7);
    EXPECT_FLOAT_EQ(AnimationCurve({{2, 7}}).Evaluate(5), 7);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

}  // namespace
