/*
 * Turns each shape into a quad of four vertices and six indices, appended to two lists that grow
 * until Clear empties them. The two public adders differ in the half-axes they hand to AddQuad.
 */
#include "backend/gl/SpriteBatch.h"

void SpriteBatch::Clear() {
    vertices.clear();
    indices.clear();
}

void SpriteBatch::AddFlat(const Vec3& centre, float radius, const Color& color, Shape shape) {
    AddQuad({centre.x, centre.y, centre.z}, {radius, 0, 0}, {0, 0, radius}, color, shape);
}

void SpriteBatch::AddFacing(const Vec3& centre, float size, const glm::vec3& right, const glm::vec3& up,
                            const Color& color) {
    AddQuad({centre.x, centre.y, centre.z}, right * size, up * size, color, Shape::Spark);
}

void SpriteBatch::AddQuad(const glm::vec3& c, const glm::vec3& u, const glm::vec3& v, const Color& color,
                          Shape shape) {
    // Taken before the corners are appended: with 80 floats stored it is 8, so the quad's indices
    // name vertices 8 to 11.
    const auto base = static_cast<uint32_t>(vertices.size() / kFloatsPerVertex);
    const float s = static_cast<float>(shape);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) {
        const glm::vec3 p = c + u * k[0] + v * k[1];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, k[0], k[1], s, color.r, color.g, color.b, color.a});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
