/*
 * Closes the fraction smoothSpeed of the gap to its target each tick; a followed x of 42 aims at
 * 37 before the offset.
 */
#include "presentation/GameCamera.h"

#include "platform/GameObject.h"

#include <algorithm>

void GameCamera::Tick() {
    const GameObject* followed = Torvik.Get();
    if (!followed) {
        return;
    }
    const Vec3& p = followed->transform.position;
    const Vec3 target{(p.x - 32) * 0.5f + 32 + offset.x, p.y + offset.y, p.z * 0.5f + offset.z};
    Transform& t = GetTransform();
    t.position = t.position + (target - t.position) * std::clamp(smoothSpeed, 0.0f, 1.0f);
}
