#pragma once

#include "enemies/Balls.h"

// A ball that breaks filled ground where it bounces.
class BallsHeavy : public Balls {
public:
    MaterialRef brickMat;
    Template MIExpl;          // scene
    ClipRef destroyWallClip;  // scene

    const char* KindName() const override { return "BallsHeavy"; }
    Vec3 CollisionWithMap(BaseMap& Map) override;

private:
    static constexpr float kBreakReach = 1.1f;
};
