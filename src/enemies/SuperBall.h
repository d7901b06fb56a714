#pragma once

#include "enemies/Balls.h"

// A ball that ploughs through filled ground and turns only at fixed bounds.
class SuperBall : public Balls {
public:
    MaterialRef brickMat;
    Template MIExpl;          // scene
    ClipRef destroyWallClip;  // scene

    const char* KindName() const override { return "SuperBall"; }
    Vec3 CollisionWithMap(BaseMap& Map) override;

private:
    bool ClearAround(BaseMap& Map, const Vec3& p, Vec3* lastBroken);
    void KeepInsideBounds();
};
