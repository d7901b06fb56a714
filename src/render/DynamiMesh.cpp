#include "render/DynamiMesh.h"

#include "platform/Time.h"
#include "platform/Transform.h"

void DynamiMesh::GenerateMesh(const IntGrid* Date, int xM, int yM, int Key) {
    StaticMesh::GenerateMesh(Date, xM, yM, Key);
    tmpVel = vel;
    GetTransform().position = {0, 0, 0};
}

void DynamiMesh::Tick() {
    // The fixed step, not the frame's time: the rise advances alike every frame, paused or not.
    Vec3& position = GetTransform().position;
    position += tmpVel * Time::fixedDeltaTime;
    const float top = RestingHeight();
    if (position.y > top) {
        position.y = top;
        tmpVel = {0, 0, 0};
    }
}
