/*
 * Moves a pickup each frame and offers its kinds the shared steps for being taken. A tick spins
 * it, lets it fall, pulses its size and then settles it, in that order, so the fall of a frame is
 * corrected before the frame ends. Nothing moves without a map or while the scene fades.
 */
#include "bonuses/Bonus.h"

#include "board/BaseMap.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"
#include "ui/SceneFader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr float kSpinDegreesPerSecond = 32;
constexpr float kFallSpeed = 8;
constexpr float kPulseRate = 0.5f;
constexpr float kPulseMin = 1;
constexpr float kPulseMax = 1.25f;
constexpr float kGroundReach = 1.5f;
constexpr float kGroundHeight = 3;
constexpr float kFloorHeight = 1;

// The cell indices whose centre (index + 0.5) can lie closer than the reach to `c`: those in (c - 2, c + 1).
std::pair<int, int> CandidateCells(float c, int count) {
    // For c = 10.2 this gives 8 to 12, a little wider than the cells that can qualify, and the
    // distance test makes the final choice. Clamping is done on floats, so a far-off position is
    // brought into range before the cast. `count` must be at least 1, or the clamp bounds would be
    // reversed.
    const float last = static_cast<float>(count - 1);
    const float lo = std::clamp(std::floor(c - kGroundReach - 0.5f), 0.0f, last);
    const float hi = std::clamp(std::ceil(c + kGroundReach - 0.5f), 0.0f, last);
    return {static_cast<int>(lo), static_cast<int>(hi)};
}
}  // namespace

void Bonus::OnBegin() {
    Map = GetScene().FindComponentWithTag<BaseMap>("MapTag");
    Scale = 1;
    Sign = 1;
}

void Bonus::Tick() {
    if (!Map || SceneFader::isFading) {
        return;
    }
    const float dt = Time::deltaTime;
    Spin(dt);
    GetTransform().position.y -= kFallSpeed * dt;
    Pulse(dt);
    Settle();
    GetTransform().scale = {Scale, Scale, Scale};
}

void Bonus::Spin(float dt) {
    Quat& rotation = GetTransform().rotation;
    rotation = rotation * Quat::AngleAxis(kSpinDegreesPerSecond * dt, {0, 1, 0});
}

void Bonus::Pulse(float dt) {
    Scale += dt * Sign * kPulseRate;
    // The sign is set by which limit was passed, not flipped. A scale still outside the limits on
    // the next frame therefore keeps heading back instead of turning round again. One sweep from 1
    // to 1.25 takes half a second.
    if (Scale > kPulseMax || Scale < kPulseMin) {
        Sign = Scale < kPulseMin ? 1.0f : -1.0f;
    }
}

void Bonus::Settle() {
    Vec3& p = GetTransform().position;
    // Ground holds the pickup at 3 and open space lets it sink to 1. The test runs every frame, so
    // a pickup resting at 1 is lifted to 3 as soon as ground appears near it.
    if (p.y < kGroundHeight && HasGroundNear(*Map, p.x, p.z)) {
        p.y = kGroundHeight;
    }
    if (p.y < kFloorHeight) {
        p.y = kFloorHeight;
    }
}

bool Bonus::HasGroundNear(const BaseMap& map, float x, float z) {
    // An empty board has no valid index range, so it must be turned away before CandidateCells
    // clamps to it.
    if (!map.Grid || map.MaxX <= 0 || map.MaxY <= 0) {
        return false;
    }
    const Vec3 at{x, 1, z};
    const auto [iFirst, iLast] = CandidateCells(x, map.MaxX);
    const auto [jFirst, jLast] = CandidateCells(z, map.MaxY);
    for (int i = iFirst; i <= iLast; ++i) {
        for (int j = jFirst; j <= jLast; ++j) {
            if ((*map.Grid)(i, j) != BaseMap::CM_EMPTY &&
                Vec3::Distance(BaseMap::GetPositionCorr(i, j), at) < kGroundReach) {
                return true;
            }
        }
    }
    return false;
}

void Bonus::Destroy() {
    GetScene().Destroy(Object());
}

bool Bonus::CanBeTakenBy(const GameObject& other) {
    return other.tag == "Player" && Player::PossibleToGetBonus();
}

void Bonus::PlayApplyClips() const {
    const Vec3& at = GetTransform().position;
    AudioManager::Play(applyClip, at);
    AudioManager::Play(applyVoiceClip, at);
}
