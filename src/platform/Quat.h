#pragma once

#include "platform/Vec.h"

// Unit quaternion for object rotations.
struct Quat {
    float w = 1;
    float x = 0;
    float y = 0;
    float z = 0;

    static Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Rotation about z, then x, then y, in degrees (yaw is the angle about the vertical axis).
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    // The shortest rotation that carries direction `from` onto direction `to`.
    static Quat FromTo(const Vec3& from, const Vec3& to);

    Quat operator*(const Quat& o) const;
    Vec3 Rotate(const Vec3& v) const;
    // Angle about the vertical axis in degrees, in (-180, 180].
    float Yaw() const;
    bool operator==(const Quat&) const = default;
};
