#pragma once

#include "platform/Vec.h"

#include <vector>

// A runtime triangle mesh. Built by game code, uploaded by the renderer when `version` changes.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    unsigned version = 0;

    void Clear() {
        vertices.clear();
        normals.clear();
        uv.clear();
        triangles.clear();
        ++version;
    }
};
