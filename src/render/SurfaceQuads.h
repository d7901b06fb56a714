#pragma once

#include "board/IntGrid.h"
#include "platform/Mesh.h"
#include "platform/Vec.h"

#include <array>
#include <memory>

// Empties a surface's mesh; before its start there is none yet, and the one made here is not the renderer's
// (the start hands the renderer a fresh one).
inline void ClearMesh(std::shared_ptr<Mesh>& m) {
    if (m) {
        m->Clear();
    } else {
        m = std::make_shared<Mesh>();
    }
}

// Whether a build over xM columns and yM rows can read the grid; a build that cannot leaves its mesh empty.
inline bool GridHolds(const IntGrid* grid, int xM, int yM) {
    return grid && grid->Width() >= xM && grid->Height() >= yM;
}

// Calls emit(start, end) for every maximal run of consecutive indices in [first, last] where inRun holds,
// in index order. Merging runs keeps the vertex count low on the large connected areas of the board.
template <class InRun, class Emit>
void ForEachRun(int first, int last, InRun inRun, Emit emit) {
    for (int i = first; i <= last; ++i) {
        if (!inRun(i)) {
            continue;
        }
        const int start = i;
        while (i < last && inRun(i + 1)) {
            ++i;
        }
        emit(start, i);
    }
}

// One quad: four corners sharing a normal, and its two triangles as offsets from the quad's first vertex.
struct QuadShape {
    std::array<Vec3, 4> corners;
    std::array<Vec2, 4> uv;
    Vec3 normal;
    std::array<int, 6> order;
};

inline void AppendQuad(Mesh& mesh, const QuadShape& quad) {
    const int base = static_cast<int>(mesh.vertices.size());
    for (std::size_t i = 0; i < quad.corners.size(); ++i) {
        mesh.vertices.push_back(quad.corners[i]);
        mesh.normals.push_back(quad.normal);
        mesh.uv.push_back(quad.uv[i]);
    }
    for (const int offset : quad.order) {
        mesh.triangles.push_back(base + offset);
    }
}
