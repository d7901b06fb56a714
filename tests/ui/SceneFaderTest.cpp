/*
 * Drives a SceneFader by fixed time steps and checks its curve, the length of its fade-in, and the
 * fade-out that ends in loading another scene. Both registered scenes build the same fader object,
 * so after a change of scene the helpers find the new one by the same name. Opacity is read from
 * the image's alpha, where 1 is black and 0 is clear.
 */
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/LocalizationReader.h"
#include "ui/SceneFader.h"

#include <gtest/gtest.h>

// Two bare scenes, each with a fader over a full-screen image.
class SceneFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader is one shared object for the process, so it is reset before and after each
        // test to keep state from passing between them.
        LocalizationReader::Shared().Reset();
        for (const char* name : {"A", "B"}) {
            engine.RegisterScene(name, [](Scene& scene) {
                GameObject& o = scene.CreateObject("SceneFader");
                SceneFader& fader = o.AddComponent<SceneFader>();
                fader.Img = &o.AddComponent<Image>();
            });
        }
        ASSERT_TRUE(engine.StartScene("A"));
    }
    void TearDown() override { LocalizationReader::Shared().Reset(); }
    SceneFader& Fader() const {
        // Looked up on each call, because the fader belongs to the active scene and a kept pointer
        // would still mean the old one after a change.
        return *engine.ActiveScene()->Find("SceneFader")->GetComponent<SceneFader>();
    }
    float Opacity() const { return Fader().Img->color.a; }

    Engine engine;
};

TEST_F(SceneFaderTest, TheCurveIsClearAtTheStartBlackAtTheEndAndNeverTurnsBack) {
    const AnimationCurve curve = SceneFader::SmoothCurve();
    EXPECT_EQ(curve.Evaluate(0), 0);
    EXPECT_EQ(curve.Evaluate(1), 1);
    // Times outside 0 to 1 take the value of the nearer end.
    EXPECT_EQ(curve.Evaluate(-0.5f), 0);
    EXPECT_EQ(curve.Evaluate(2), 1);
    float last = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_GE(curve.Evaluate(t), last) << t;
        last = curve.Evaluate(t);
    }
}

TEST_F(SceneFaderTest, AFadeInWhoseFirstFrameIsLongEndsAfterThatStep) {
    engine.Step(1.0f);  // the fader begins in this frame: t = 1 - 1.25 is already below 0
    EXPECT_EQ(Opacity(), 0);
    // A mark put in by hand: a fade still running would overwrite it in the next step.
    Fader().Img->color.a = 0.5f;
    engine.Step(0.01f);
    EXPECT_EQ(Opacity(), 0.5f);  // the sequence ended; nothing drives the image any more
}

TEST_F(SceneFaderTest, AFadeInClearsTheScreenInAboutEightTenthsOfASecond) {
    int frames = 0;
    engine.Step(0.05f);
    // The fade runs at 1.25 a second, so a step of 0.05 takes 0.0625 off t and 16 steps use up the
    // 1. The limit of 100 frames ends the loop if the image never clears.
    while (Opacity() > 0 && frames < 100) {
        engine.Step(0.05f);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * 0.05f, 0.8f, 0.1f);
    EXPECT_FALSE(SceneFader::isFading);
}

TEST_F(SceneFaderTest, AFadeOutDarkensThenLoadsTheSceneOneFrameAfterItIsBlack) {
    // The long step finishes the fade-in first. The next one sets the last frame's time to 0.25,
    // which the fade-out uses at once when it is called.
    engine.Step(1.0f);
    engine.Step(0.25f);
    Fader().FadeAndChangeScene("B");  // its first step takes the last frame's time: t = 0.25
    EXPECT_TRUE(SceneFader::isFading);
    EXPECT_EQ(Fader().fadingTo, "B");
    const Scene* a = engine.ActiveScene();
    int frames = 0;
    while (engine.ActiveScene() == a && frames < 20) {
        engine.Step(0.25f);
        ++frames;
        if (engine.ActiveScene() == a && Opacity() < 1) {
            EXPECT_TRUE(SceneFader::isFading);
        }
    }
    EXPECT_EQ(engine.ActiveScene()->Name(), "B");
    EXPECT_EQ(frames, 4);                // t is 1 after the third frame; the fourth loads
    EXPECT_FALSE(SceneFader::isFading);  // the new scene's fader has begun its fade-in
    const float loaded = Opacity();
    EXPECT_GT(loaded, 0.5f);
    engine.Step(0.1f);
    EXPECT_LT(Opacity(), loaded);
}

TEST_F(SceneFaderTest, FadesStandStillWhileTimeIsStopped) {
    engine.Step(0.1f);
    Fader().FadeAndChangeScene("B");
    // Read after the call, because starting the fade already takes one step. The ten seconds of
    // frames below would finish the fade and load B if the clock were running.
    const float opacity = Opacity();
    Time::timeScale = 0;
    for (int i = 0; i < 100; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_EQ(engine.ActiveScene()->Name(), "A");
    EXPECT_EQ(Opacity(), opacity);
}
