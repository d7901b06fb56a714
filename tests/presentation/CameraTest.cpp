/*
 * Checks the two follow cameras and the sway that one of them adds, in a small scene with no
 * window. Each test moves the followed object or changes a camera field, steps the engine and
 * compares the camera's position or tilt. PrepareRotation starts a sway of ten seconds: alfa is
 * its phase and fade_time the time left, and a player preference or the system's wish for less
 * motion can keep it from showing.
 */
#include "platform/Engine.h"
#include "platform/Time.h"
#include "presentation/Camera.h"
#include "presentation/GameCamera.h"
#include "services/LocalizationReader.h"
#include "support/PageLikeApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr float kDt = 1.0f / 60.0f;

// A followed object and a camera with the board scene's offset, stepped without a window.
class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        // The localization reader is shared by the whole process and not owned by the engine, so
        // it is reset before and after each test to keep one test's state out of the next.
        LocalizationReader::Shared().Reset();
        engine.RegisterScene("S", [](Scene& scene) {
            GameObject& followed = scene.CreateObject("Torvik");
            followed.transform.position = {32, 3, 0};
            GameObject& eye = scene.CreateObject("Main Camera");
            eye.transform.position = {32, 25, -14};
            eye.transform.rotation = Quat::AngleAxis(55, {1, 0, 0});
            Camera& c = eye.AddComponent<Camera>();
            c.Torvik = &followed;
            c.offset = {0, 22, -14};
            GameCamera& g = scene.CreateObject("Plain Camera").AddComponent<GameCamera>();
            g.Torvik = &followed;
            g.offset = {0, 22, -14};
        });
        ASSERT_TRUE(engine.StartScene("S"));
    }
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    Camera& Cam() const { return *engine.ActiveScene()->Find("Main Camera")->GetComponent<Camera>(); }
    GameCamera& Plain() const { return *engine.ActiveScene()->Find("Plain Camera")->GetComponent<GameCamera>(); }
    Vec3& Followed() const { return engine.ActiveScene()->Find("Torvik")->transform.position; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
        }
    }
    // How far the camera's forward direction has turned away from where it started, in radians.
    float Tilt() const {
        // Turns the forward axis by both rotations and takes the angle between the results.
        // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the
        // clamp.
        const Vec3 start = Cam().originalRotationValue.Rotate({0, 0, 1});
        const Vec3 now = Cam().GetTransform().rotation.Rotate({0, 0, 1});
        return std::acos(std::clamp(Vec3::Dot(start, now), -1.0f, 1.0f));
    }

    Engine engine;
};

TEST_F(CameraTest, FollowSettlesWithSideAndDepthDamping) {
    struct Case {
        Vec3 cutter;
        Vec3 settled;
    };
    // The camera goes 0.65 of the way sideways from x 32 and 0.75 of the way in depth, then adds
    // the offset. A cutter at x 64, z 40 gives x = 32 + 32 * 0.65 = 52.8 and z = 40 * 0.75 - 14 =
    // 16. The height is 3 + 22 = 25.
    for (const Case& c : {Case{{32, 3, 0}, {32, 25, -14}}, Case{{0, 3, 0}, {11.2f, 25, -14}},
                          Case{{64, 3, 40}, {52.8f, 25, 16}}}) {
        Followed() = c.cutter;
        Step(400);
        const Vec3 p = Cam().GetTransform().position;
        EXPECT_NEAR(p.x, c.settled.x, 1e-3f);
        EXPECT_NEAR(p.y, c.settled.y, 1e-3f);
        EXPECT_NEAR(p.z, c.settled.z, 1e-3f);
    }
}

TEST_F(CameraTest, EachFrameCoversAFixedShareOfTheDistanceWhateverTheFrameTime) {
    Followed() = {0, 3, 0};
    const float before = Cam().GetTransform().position.x;  // 32, the target is 11.2
    // A step twelve times as long as usual still covers one eighth of the distance: 20.8 * 0.125 =
    // 2.6, so x goes from 32 to 29.4.
    engine.Step(0.2f);
    EXPECT_NEAR(Cam().GetTransform().position.x, before + (11.2f - before) * 0.125f, 1e-4f);
}

TEST_F(CameraTest, SmoothSpeedIsClampedToSnapOrFreeze) {
    Followed() = {0, 3, 10};
    // A value of 3 acts as 1, so the camera lands on its target in a single frame instead of
    // shooting past it. At 0 it does not move at all.
    Cam().smoothSpeed = 3;
    Step(1);
    EXPECT_NEAR(Cam().GetTransform().position.x, 11.2f, 1e-4f);
    EXPECT_NEAR(Cam().GetTransform().position.z, 7.5f - 14, 1e-4f);
    Cam().smoothSpeed = 0;
    Followed() = {64, 3, 40};
    Step(10);
    EXPECT_NEAR(Cam().GetTransform().position.x, 11.2f, 1e-4f);
}

TEST_F(CameraTest, DistanceWrittenBetweenFramesDoesNotScaleTheOffset) {
    Step(1);
    Cam().SetDistance(0);
    // With full speed the camera reaches its target in the next frame, so an offset scaled by the
    // distance of 0 would show at once as a height of 3 instead of 25.
    Cam().smoothSpeed = 1;
    Step(1);
    EXPECT_NEAR(Cam().GetTransform().position.y, 25, 1e-4f);
    EXPECT_NEAR(Cam().GetTransform().position.z, -14, 1e-4f);
}

TEST_F(CameraTest, NoTiltWithoutASway) {
    for (int i = 0; i < 600; ++i) {
        Step(1);
        ASSERT_LT(Tilt(), 1e-5f);
    }
}

TEST_F(CameraTest, SwayStaysWithinItsAmplitudeAndEndsAfterTenSeconds) {
    Cam().PrepareRotation();
    float largest = 0;
    for (int i = 0; i < 600; ++i) {  // the first ten seconds
        Step(1);
        largest = std::max(largest, std::fabs(Cam().SwayAngle()));
    }
    EXPECT_LE(largest, 0.25f + 1e-6f);
    EXPECT_GT(largest, 0.24f);  // full amplitude is reached in the first five seconds
    // The 600 float steps of 1/60 s need not add up to exactly ten seconds, so two more frames
    // make sure the time has run out.
    Step(2);
    EXPECT_EQ(Cam().fade_time, 0);
    EXPECT_LT(Tilt(), 1e-5f);
}

TEST_F(CameraTest, SwayFadesLinearlyOverItsLastFiveSeconds) {
    Cam().PrepareRotation();
    // The phase is set to a known start, but the expected value reads alfa after the steps, so the
    // test checks the weight and not how fast the phase advances.
    Cam().alfa = 0;
    Step(420);  // 7 s in: 3 s left, weight 0.6
    EXPECT_NEAR(Cam().SwayAngle(), 0.6f * 0.25f * std::sin(Cam().alfa), 2e-3f);
}

TEST_F(CameraTest, PrepareRotationRestartsOnlyInTheLastSecond) {
    Cam().PrepareRotation();
    Step(300);
    const float phase = Cam().alfa;
    Cam().PrepareRotation();  // 5 s left: no restart
    EXPECT_EQ(Cam().alfa, phase);
    // 560 frames are about 9.33 s, which leaves some 0.67 s, inside the last second where a
    // restart is allowed.
    Step(260);
    ASSERT_LT(Cam().fade_time, 1);
    Cam().PrepareRotation();
    EXPECT_EQ(Cam().alfa, 0);
    EXPECT_EQ(Cam().fade_time, 10);
}

TEST_F(CameraTest, SwayStandsStillWhileTimeIsStopped) {
    Cam().PrepareRotation();
    Step(30);
    const float phase = Cam().alfa;
    const float left = Cam().fade_time;
    Time::timeScale = 0;
    Followed() = {0, 3, 0};
    Step(30);
    EXPECT_EQ(Cam().alfa, phase);
    EXPECT_EQ(Cam().fade_time, left);
    EXPECT_LT(Cam().GetTransform().position.x, 32);  // following goes on
}

TEST_F(CameraTest, NoSwayWhenThePlayerTurnedItOff) {
    engine.prefs.SetInt(Camera::kSwayKey, 0);
    Cam().PrepareRotation();
    for (int i = 0; i < 120; ++i) {
        Step(1);
        ASSERT_LT(Tilt(), 1e-5f);
    }
    engine.prefs.SetInt(Camera::kSwayKey, 1);
    // PrepareRotation is not called again, so the preference only hides a running sway and does
    // not cancel it.
    Step(30);
    EXPECT_GT(Tilt(), 0.01f);  // turned on again, the running sway shows
}

TEST_F(CameraTest, NoSwayWhereTheSystemAsksForLessMotion) {
    for (const bool reduced : {true, false}) {
        engine.SetApp(std::make_unique<PageLikeApp>(reduced));
        Cam().PrepareRotation();
        Step(30);
        EXPECT_EQ(Tilt() > 0.01f, !reduced) << "reduced motion " << reduced;
    }
}

TEST_F(CameraTest, PlainCameraFollowsAtHalfWithoutTurning) {
    Followed() = {0, 3, 20};
    const Quat start = Plain().GetTransform().rotation;
    Step(400);
    const Vec3 p = Plain().GetTransform().position;
    // The plain camera goes half of the way on both axes: x = 32 - 32 * 0.5 = 16 and z = 20 * 0.5
    // - 14 = -4.
    EXPECT_NEAR(p.x, 16, 1e-3f);
    EXPECT_NEAR(p.y, 25, 1e-3f);
    EXPECT_NEAR(p.z, -4, 1e-3f);
    EXPECT_EQ(Plain().GetTransform().rotation, start);
}
}  // namespace
