#pragma once

#include "platform/Material.h"
#include "platform/Template.h"
#include "platform/Vec.h"

class Scene;

// The debris burst of ground that an enemy breaks, in the board's wall material.
class GroundBreaker {
public:
    // Cells this close to the board's edge never break: the outer three rows and columns on each side.
    static bool InsideProtectedBorder(int i, int j, int maxX, int maxY) {
        return i >= 3 && j >= 3 && i < maxX - 2 && j < maxY - 2;
    }
    // Creates the effect at `at`, its forward axis along `facing`, and has it destroyed after `lifetime`.
    static void Debris(Scene& scene, const Template& effect, const MaterialRef& material, const Vec3& at,
                       const Vec3& facing, float lifetime);
};
