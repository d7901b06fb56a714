/*
 * Builds, combines and applies rotations. AngleAxis and the general case of FromTo produce unit
 * quaternions from non-zero directions, and Rotate depends on that because it never divides by the
 * length. Yaw turns the forward axis and reads the angle from the result.
 */
#include "platform/Quat.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::FromTo(const Vec3& from, const Vec3& to) {
    const Vec3 a = from.Normalized();
    const Vec3 b = to.Normalized();
    const float d = Vec3::Dot(a, b);
    if (d < -0.999999f) {  // opposite: any perpendicular axis will do
        const Vec3 axis = std::fabs(a.x) < 0.9f ? Vec3::Cross(a, {1, 0, 0}) : Vec3::Cross(a, {0, 1, 0});
        return AngleAxis(180, axis);
    }
    // 1 + cos and the cross product are the half-angle quaternion times a common factor, so
    // normalising halves the angle: at 90 degrees the length is sqrt 2 and w = 0.707 = cos 45.
    const Vec3 c = Vec3::Cross(a, b);
    const Quat q{1 + d, c.x, c.y, c.z};
    const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return len > 0 ? Quat{q.w / len, q.x / len, q.y / len, q.z / len} : Quat{};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::Rotate(const Vec3& v) const {
    const Vec3 u{x, y, z};
    // Expands q v q* into two cross products, which holds for unit length only.
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

float Quat::Yaw() const {
    const Vec3 forward = Rotate({0, 0, 1});
    return std::atan2(forward.x, forward.z) / kDegToRad;
}
