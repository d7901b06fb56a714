/*
 * Gives the game its float vector arithmetic as small value types: operators build a new vector
 * component by component, and the compound forms assign the result of the plain ones. Directions
 * come from Normalized, which rests on Length, and Lerp blends single floats, so a vector is
 * blended one component at a time.
 */
#pragma once

#include <cmath>

// Three- and two-component float vectors. World space has y up; the board lies in the x-z plane.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Vectors of length 0.00001 or less normalise to zero.
    Vec3 Normalized() const {
        const float len = Length();
        // {3, 0, 4} has length 5 and gives {0.6, 0, 0.8}; the threshold keeps a zero vector from
        // being divided by zero.
        return len > 0.00001f ? *this / len : Vec3{};
    }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: the x axis crossed with the y axis gives {0, 0, 1}, and swapping the
    // arguments flips the sign.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        const float len = Length();
        return len > 0.00001f ? Vec2{x / len, y / len} : Vec2{};
    }
};

// t is not clamped: Lerp(10, 20, 0.25f) is 12.5, and a t above 1 runs past b.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
