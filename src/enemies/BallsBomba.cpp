/*
 * A ball with two phases: it first drops straight down, then rolls by the base class's rules.
 * `Falling` selects the phase and is cleared by Tick on landing. While rolling, the bomb also
 * turns back at the board's outer edge, where there are no grid cells to reflect it.
 */
#include "enemies/BallsBomba.h"

#include "board/BaseMap.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

void BallsBomba::RunDestrEffect() {
    if (explParticle) {
        GameObject& blast = GetScene().Instantiate(explParticle, GetTransform().position);
        GetScene().Destroy(blast, 2);
    }
}

void BallsBomba::OnBegin() {
    // Must come first, because the base sets RemoveOnPlayerDie to false.
    Balls::OnBegin();
    RemoveOnPlayerDie = true;
    Falling = true;
}

void BallsBomba::Tick() {
    if (!Falling) {
        Balls::Tick();
        return;
    }
    Vec3& p = GetTransform().position;
    // Falls 10 units a second, so 12 down to 3 takes 0.9 seconds; the heading is not applied until
    // the next Tick after landing.
    p.y -= Time::deltaTime * 10;
    if (p.y < kRollHeight) {
        p.y = kRollHeight;
        Falling = false;
    }
}

float BallsBomba::Fallen() const {
    if (!Falling) {
        return 1;
    }
    // At height 7.5 this is 4.5 / 9, or 0.5.
    return std::clamp((kDropHeight - GetTransform().position.y) / (kDropHeight - kRollHeight), 0.0f, 1.0f);
}

Vec3 BallsBomba::CollisionWithMap(BaseMap& Map) {
    // The edge tests need the position the cell bounce leaves. An edge turn does not alter the
    // returned contact.
    const Vec3 hit = Balls::CollisionWithMap(Map);
    Vec3& p = GetTransform().position;
    if (TurnBack(p.x, velocity.x, static_cast<float>(Map.MaxX))) {
        NormalizeX();
    }
    if (TurnBack(p.z, velocity.z, static_cast<float>(Map.MaxY))) {
        NormalizeZ();
    }
    return hit;
}

// Puts a coordinate that left [0, limit] back 0.2 inside and turns its velocity component inward.
bool BallsBomba::TurnBack(float& coordinate, float& component, float limit) {
    if (coordinate < 0) {
        component = std::fabs(component);
        coordinate = 0.2f;
        return true;
    }
    if (coordinate > limit) {
        component = -std::fabs(component);
        coordinate = limit - 0.2f;
        return true;
    }
    return false;
}

// A grazing component is enlarged so the bomb leaves the edge at a steeper angle.
float BallsBomba::Steepen(float component) {
    // Both 0.005 and 0.05 become 0.5, and 0.1 stays. The sign is kept, so the inward turn from
    // TurnBack holds; the callers normalize afterwards.
    const float size = std::fabs(component);
    if (size < 0.01f) {
        return component * 100;
    }
    return size < 0.1f ? component * 10 : component;
}

void BallsBomba::NormalizeX() {
    velocity.x = Steepen(velocity.x);
    velocity = velocity.Normalized();
}

void BallsBomba::NormalizeZ() {
    velocity.z = Steepen(velocity.z);
    velocity = velocity.Normalized();
}
