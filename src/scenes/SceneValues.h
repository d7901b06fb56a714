#pragma once

#include "platform/Vec.h"

// Values the scene setup gives the objects of a board scene.
struct SceneValues {
    static constexpr int kMaxX = 64;
    static constexpr int kMaxY = 48;

    static constexpr float kBallSpeed = 7;
    static constexpr float kBallRadius = 0.8f;
    static constexpr float kHeavySpeed = 6;
    static constexpr float kHeavyRadius = 0.9f;
    static constexpr float kSuperSpeed = 5;
    static constexpr float kSuperRadius = 0.5f;
    static constexpr float kBombSpeed = 5;
    static constexpr float kBombRadius = 0.8f;
    static constexpr float kHarvesterTriggerRadius = 0.5f;
    static constexpr float kHarvesterTriggerReach = 1.5f;

    // High and far enough behind the cutter's birth cell that the whole board shows at 16:9 and 4:3.
    static constexpr Vec3 kCameraOffset{0, 40, -22};
    static constexpr float kCameraPitch = 46;  // degrees below the horizon
};
