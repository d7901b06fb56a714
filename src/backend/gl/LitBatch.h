#pragma once

#include "backend/gl/MeshBuilder.h"
#include "platform/Color.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

// Models of one frame gathered into one vertex list in world space, so the many small moving objects cost
// one draw call. Vertex layout: position 3, normal 3, colour 3 and glow 1.
class LitBatch {
public:
    static constexpr int kFloatsPerVertex = 10;

    void Clear();
    void Add(const ModelMesh& mesh, const glm::mat4& world, const Color& material, float extraGlow);
    // A runtime or built model as it is, coloured white, for upload as its own buffer.
    void AddPlain(const ModelMesh& mesh);

    const std::vector<float>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }

private:
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
};
