/*
 * Eases the camera toward a damped point derived from the followed object, then lays a temporary
 * sway over the starting orientation. OnBegin saves that orientation, PrepareRotation starts the
 * sway's countdown, and Tick advances its phase and time before SwayAngle turns them into a tilt.
 * A preference or the platform's reduced-motion setting holds the tilt at zero while the timer
 * still runs.
 */
#include "presentation/Camera.h"

#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kBoardMiddleX = 32;
constexpr float kSideDamping = 0.65f;
constexpr float kSwayRate = 1.5f;       // radians of phase per second
constexpr float kSwayAmplitude = 0.25f;  // radians
constexpr float kSwayLength = 10;        // seconds
constexpr float kSwayFade = 5;           // the last seconds fade out
constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;

Vec3 StepToward(const Vec3& from, const Vec3& to, float k) { return from + (to - from) * k; }
}  // namespace

void Camera::OnBegin() { originalRotationValue = GetTransform().rotation; }

Vec3 Camera::Target(const Vec3& p) const {
    // Sideways motion is damped about the board's middle: x 42 lies 10 off centre and gives 38.5
    // before the offset. Depth is scaled about zero instead.
    return {(p.x - kBoardMiddleX) * kSideDamping + kBoardMiddleX + offset.x * DistScale, p.y + offset.y * DistScale,
            p.z * TorvikOffset + offset.z * DistScale};
}

float Camera::SwayAngle() const {
    if (fade_time <= 0 || !SwayAllowed()) {
        return 0;
    }
    // The envelope stays at 1 until five seconds remain, then falls linearly: 2.5 seconds left
    // halve the peak tilt to 0.125 radians.
    const float w = fade_time <= kSwayFade ? fade_time / kSwayFade : 1;
    return w * kSwayAmplitude * std::sin(alfa);
}

void Camera::Tick() {
    Transform& t = GetTransform();
    if (const GameObject* followed = Torvik.Get()) {
        DistScale = 1;
        // The clamp keeps a step from overshooting: 0 stays put, 1 lands on the target.
        t.position = StepToward(t.position, Target(followed->transform.position), std::clamp(smoothSpeed, 0.0f, 1.0f));
    }
    // Start from the saved rotation each frame, or the tilts would pile up on one another.
    t.rotation = originalRotationValue;
    alfa += kSwayRate * Time::deltaTime;
    fade_time -= Time::deltaTime;
    if (fade_time < 0) {
        fade_time = 0;
    }
    const float degrees = SwayAngle() * kRadToDeg;
    t.rotation = Quat::AngleAxis(degrees, {0, 1, 0}) * Quat::AngleAxis(degrees, {0, 0, 1}) * t.rotation;
}

void Camera::PrepareRotation() {
    // A call while a second or more remains is ignored, so the sway under way keeps its phase.
    // Otherwise it restarts at phase 0, where the sine is zero.
    if (fade_time < 1) {
        alfa = 0;
        fade_time = kSwayLength;
    }
}

bool Camera::SwayAllowed() const {
    const AppServices* app = GetEngine().GetApp();
    // An unset preference counts as on, and without app services only the preference decides.
    return GetEngine().prefs.GetInt(kSwayKey, 1) != 0 && !(app && app->ReducedMotion());
}
