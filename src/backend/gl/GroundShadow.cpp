#include "backend/gl/GroundShadow.h"

#include <algorithm>

namespace {
constexpr float kLift = 0.03f;  // above the ground, so the mark never flickers into it
constexpr float kBlobAlpha = 0.42f;
constexpr float kLandedScale = 1.5f;  // a landing shadow a little wider than the bomb, to read at a glance
constexpr Color kWarning{0.84f, 0.37f, 0.0f};  // vermillion, the bomb's own band

Vec3 OnGround(const Vec3& p, float groundY) {
    return {p.x, groundY + kLift, p.z};
}
}  // namespace

GroundMark GroundShadow::Blob(const Vec3& p, float groundY, float radius) {
    const float lift = std::clamp((p.y - groundY) / 10, 0.0f, 1.0f);
    return {OnGround(p, groundY), radius * (1 + 0.6f * lift), {0, 0, 0, kBlobAlpha * (1 - 0.7f * lift)},
            SpriteBatch::Shape::Blob};
}

std::array<GroundMark, 2> GroundShadow::Landing(const Vec3& p, float groundY, float radius, float fallen) {
    const float t = std::clamp(fallen, 0.0f, 1.0f);
    const float landed = radius * kLandedScale;
    const float shade = 0.45f + 0.35f * t;
    const float ring = 0.55f + 0.3f * t;
    return {{{OnGround(p, groundY), landed * (0.3f + 0.7f * t), {0, 0, 0, shade}, SpriteBatch::Shape::Blob},
             {OnGround(p, groundY), landed * 1.2f,
              {kWarning.r * ring, kWarning.g * ring, kWarning.b * ring, ring},
              SpriteBatch::Shape::Ring}}};
}
