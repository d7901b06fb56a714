/*
 * Applies each model's transform and colour to its vertices on the CPU and appends the results,
 * ten floats apiece, to one pair of lists that grows until Clear empties it.
 */
#include "backend/gl/LitBatch.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

void LitBatch::Clear() {
    vertices.clear();
    indices.clear();
}

void LitBatch::Add(const ModelMesh& mesh, const glm::mat4& world, const Color& material, float extraGlow) {
    // A mesh's indices count from its own first vertex, so they are shifted past the vertices
    // already stored: 240 floats held give a base of 24.
    const auto base = static_cast<uint32_t>(vertices.size() / kFloatsPerVertex);
    const glm::mat3 turn(world);
    for (const ModelVertex& v : mesh.vertices) {
        const glm::vec4 p = world * glm::vec4(v.position.x, v.position.y, v.position.z, 1);
        const glm::vec3 n = glm::normalize(turn * glm::vec3(v.normal.x, v.normal.y, v.normal.z));
        const Color c = v.tint > 0
                            ? Color{v.color.r * material.r, v.color.g * material.g, v.color.b * material.b}
                            : v.color;
        // Glow is added rather than tinted, so `extraGlow` also lights a model painted without
        // any.
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, v.color.a + extraGlow});
    }
    for (const uint32_t i : mesh.indices) {
        indices.push_back(base + i);
    }
}

void LitBatch::AddPlain(const ModelMesh& mesh) {
    Add(mesh, glm::mat4(1), Color{}, 0);
}
