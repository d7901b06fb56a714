/*
 * Spawns a short-lived effect in the caller's material; an unset template makes the call do
 * nothing, so enemies need not check theirs first.
 */
#include "enemies/GroundBreaker.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

void GroundBreaker::Debris(Scene& scene, const Template& effect, const MaterialRef& material, const Vec3& at,
                           const Vec3& facing, float lifetime) {
    if (!effect) {
        return;
    }
    GameObject& burst = scene.Instantiate(effect, at, Quat::FromTo({0, 0, 1}, facing));
    burst.renderer.material = material;
    scene.Destroy(burst, lifetime);
}
