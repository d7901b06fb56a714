#include "render/StaticMesh.h"

#include "board/BaseMap.h"
#include "platform/GameObject.h"
#include "render/SurfaceQuads.h"

void StaticMesh::OnBegin() {
    m = std::make_shared<Mesh>();
    Object().renderer.mesh = m;
    GetTransform().position = {0, RestingHeight(), 0};
}

void StaticMesh::GenerateMesh(const IntGrid* Date, int xM, int yM, int Key) {
    Clear();
    if (!GridHolds(Date, xM, yM)) {
        return;
    }
    for (int x = 0; x < xM; ++x) {
        const auto isKey = [&](int y) { return (*Date)(x, y) == Key; };
        // A run never extends into the last row: a Key cell there always gets a quad of its own.
        ForEachRun(0, yM - 2, isKey, [&](int ys, int ye) { AppendRun(x, ys, ye); });
        if (yM >= 1 && isKey(yM - 1)) {
            AppendRun(x, yM - 1, yM - 1);
        }
    }
    ++m->version;
}

void StaticMesh::Clear() {
    ClearMesh(m);
}

float StaticMesh::RestingHeight() const {
    return MeshUP * BaseMap::BoxHalfH;
}

void StaticMesh::AppendRun(int x, int ys, int ye) {
    const float x0 = static_cast<float>(x);
    const float x1 = static_cast<float>(x + 1);
    const float z0 = static_cast<float>(ys);
    const float z1 = static_cast<float>(ye + 1);
    // Texture coordinates follow the cell position, so neighbouring quads tile without seams.
    AppendQuad(*m, {.corners = {{{x0, 0, z0}, {x1, 0, z0}, {x0, 0, z1}, {x1, 0, z1}}},
                    .uv = {{{Scale * x0, Scale * z0},
                            {Scale * x1, Scale * z0},
                            {Scale * x0, Scale * z1},
                            {Scale * x1, Scale * z1}}},
                    .normal = {0, 1, 0},
                    .order = {0, 2, 1, 1, 2, 3}});
}
