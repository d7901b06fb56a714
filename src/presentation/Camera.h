#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Quat.h"
#include "platform/Vec.h"

// The board's follow camera: glides after the cutter with damped sideways and depth motion, keeps its
// starting orientation and wobbles for a while when the camera-slope pickup fires.
class Camera : public Component {
public:
    Quat originalRotationValue;
    ObjectRef Torvik;  // scene
    Vec3 offset;       // scene
    float TorvikOffset = 0.75f;
    float smoothSpeed = 0.125f;
    float DistScale = 1;
    float alfa = 0;
    float fade_time = 0;

    // The preference that lets a player turn the wobble off; it makes some players feel sick.
    static constexpr const char* kSwayKey = "CameraSway";
    // The preference for a camera that glides after the cutter instead of holding the whole board still.
    static constexpr const char* kFollowKey = "CameraFollow";

    void OnBegin() override;
    void Tick() override;
    void PrepareRotation();
    void SetDistance(float Dist) { DistScale = Dist; }

    // The point the camera glides toward for a followed position.
    Vec3 Target(const Vec3& p) const;
    // The tilt of this frame, in radians, from the sway's phase and time left.
    float SwayAngle() const;

private:
    bool SwayAllowed() const;
};
