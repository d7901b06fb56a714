#pragma once

#include "platform/Vec.h"
#include "render/StaticMesh.h"

// A surface that, after each build, rises from the floor to its resting height.
class DynamiMesh : public StaticMesh {
public:
    Vec3 vel{0, 5, 0};  // scene
    Vec3 tmpVel;

    // The inherited build, then the rise starts again from height 0.
    void GenerateMesh(const IntGrid* Date, int xM, int yM, int Key) override;
    void Tick() override;
};
