#pragma once

#include "board/IntGrid.h"
#include "platform/Component.h"
#include "platform/Mesh.h"
#include "platform/Vec.h"

#include <array>
#include <memory>

// The walls where a gap cell meets ground, on three sides of each gap: none where ground lies on its -z side.
class GapMesh : public Component {
public:
    float MeshUP = 2;  // scene
    float MeshDown = 0;
    std::shared_ptr<Mesh> m;

    void OnBegin() override;
    // Every code other than KeyEmpty counts as ground; KeyClose does not change the walls.
    virtual void GenerateMesh(const IntGrid* Date, int xM, int yM, int KeyEmpty, int KeyClose);
    virtual void Clear();

private:
    void BuildWallsFacingMinusZ(const IntGrid& Date, int xM, int yM, int KeyEmpty);
    void BuildWallsAcrossX(const IntGrid& Date, int xM, int yM, int KeyEmpty, bool gapOnLeft);
    // p and q are ground points (world x, world z).
    void AppendWall(Vec2 p, Vec2 q, const Vec3& normal, const std::array<int, 6>& order);
};
