/*
 * Works out a burst's particles afresh from its id and age, keeping nothing between calls, so the
 * same arguments give the same picture. Emit chooses a Style by kind, draws each particle's burn
 * time, direction and speed from Hash, and places it with the formula for motion under gravity.
 * Results are appended to the caller's list, which is not cleared here.
 */
#include "backend/gl/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kGravity = 9.0f;

// A repeatable value in [0, 1) for particle `i` of the burst seeded by `id`.
float Hash(uint64_t id, int i, int channel) {
    // Each use has its own channel: 0 and 1 for direction, 2 for burn time, 3 for speed and 7 for
    // rocket height. Sharing one would tie two properties together.
    uint64_t h = id * uint64_t{0x9E3779B97F4A7C15} + static_cast<uint64_t>(i) * uint64_t{0xBF58476D1CE4E5B9} +
                 static_cast<uint64_t>(channel) * uint64_t{0x94D049BB133111EB};
    h ^= h >> 31;
    h *= uint64_t{0xD6E8FEB86659FD93};
    h ^= h >> 32;
    // A float holds 24 bits exactly, so the result cannot round up to 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

Vec3 Direction(uint64_t id, int i) {
    const float a = Hash(id, i, 0) * 6.2831853f;
    // An even spread of heights with an even spread of angles covers the sphere evenly, without
    // crowding at the poles.
    const float y = Hash(id, i, 1) * 2 - 1;
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    return {r * std::cos(a), y, r * std::sin(a)};
}

struct Style {
    int count;
    float speed;
    float lift;     // extra upward speed
    float gravity;  // share of kGravity
    float size;
    float burn;     // seconds a particle shines
    Color color;
    bool glows;
    bool useMaterial;
};

// Unrecognised kinds get the last style rather than an error, and any other name starting with
// "firework" is blue.
Style StyleFor(const std::string& kind) {
    if (kind == "explosion") {
        return {40, 7, 2, 0.6f, 0.45f, 1.6f, {1.0f, 0.55f, 0.15f}, true, false};
    }
    if (kind == "pickupBurst") {
        return {24, 4, 1, 0.2f, 0.25f, 1.0f, {1.0f, 0.9f, 0.5f}, true, false};
    }
    if (kind == "debris") {
        return {18, 4, 4, 1, 0.3f, 2.5f, {0.6f, 0.5f, 0.4f}, false, true};
    }
    if (kind.starts_with("firework")) {
        const Color c = kind == "fireworkRed"    ? Color{1.0f, 0.35f, 0.3f}
                        : kind == "fireworkGold" ? Color{1.0f, 0.8f, 0.3f}
                                                 : Color{0.4f, 0.7f, 1.0f};
        return {60, 6, 0, 0.15f, 0.3f, 2.5f, c, true, false};
    }
    return {12, 3, 3, 1, 0.22f, 1.5f, {0.9f, 0.9f, 0.6f}, true, true};  // trail pieces
}

Color Shade(const Style& s, const Color& material, float fade) {
    const Color base = s.useMaterial ? material : s.color;
    if (s.glows) {
        return {base.r * fade, base.g * fade, base.b * fade, 0};  // adds light
    }
    return {base.r * fade, base.g * fade, base.b * fade, fade};
}
}  // namespace

void ParticleSystem::Emit(const std::string& kind, uint64_t id, float age, float lifetime, const Vec3& origin,
                          const Color& material, std::vector<Particle>& out) {
    if (age < 0 || age >= lifetime) {
        return;
    }
    const Style s = StyleFor(kind);
    // Fireworks climb for a moment before they open.
    const bool rocket = kind.starts_with("firework");
    const float delay = rocket ? 0.8f : 0;
    // The opening height, 6 to 8 above the origin, comes from the id alone, so the climb below
    // ends exactly where the burst starts.
    const Vec3 centre = rocket ? origin + Vec3{0, 6 + 2 * Hash(id, 0, 7), 0} : origin;
    if (rocket && age < delay) {
        out.push_back({origin + Vec3{0, (centre.y - origin.y) * age / delay, 0}, 0.35f, {1, 0.9f, 0.6f, 0}});
        return;
    }
    const float t = age - delay;
    for (int i = 0; i < s.count; ++i) {
        // Burn times vary from 0.6 to 1.4 of the style's, 0.96 to 2.24 seconds for an explosion.
        // The cap makes every particle fade out by the end of the burst's lifetime.
        const float burn = std::min(s.burn * (0.6f + 0.8f * Hash(id, i, 2)), lifetime - delay);
        if (t >= burn) {
            continue;
        }
        const Vec3 v = Direction(id, i) * (s.speed * (0.4f + 0.6f * Hash(id, i, 3))) + Vec3{0, s.lift, 0};
        Vec3 p = centre + v * t + Vec3{0, -0.5f * kGravity * s.gravity * t * t, 0};
        // Particles that would fall below a height of 0.05 slide along it instead.
        p.y = std::max(p.y, 0.05f);
        // Runs from 1 down to 0. The check above ensures `burn` is greater than `t`, so it is not
        // zero here.
        const float fade = 1 - t / burn;
        out.push_back({p, s.size * (0.6f + 0.4f * fade), Shade(s, material, fade)});
    }
}
