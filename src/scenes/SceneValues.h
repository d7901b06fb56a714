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

    // Where the board camera sits and how it moves. Both framings keep the whole board and every enemy on
    // it in view at 16:9 and 4:3 below the top plates, and the cutter too, wherever it is: thrown up by a
    // death, risen after a won level or dropping in at its rebirth.
    struct CameraFraming {
        Vec3 offset;
        float pitch;  // degrees below the horizon
        float TorvikOffset;
        float smoothSpeed;
    };
    // Held still over the middle of the board: the board at its largest, and no lurch on a death.
    static constexpr CameraFraming kWholeBoardCamera{{0, 55, -13}, 55, 0, 0};
    // Glides gently after the cutter from high enough that its sideways motion never hides an edge.
    static constexpr CameraFraming kFollowCamera{{0, 73, -22}, 55, 0, 0.05f};
};
