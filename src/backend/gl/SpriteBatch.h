#pragma once

#include "platform/Color.h"
#include "platform/Vec.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

// Soft shapes of one frame in one vertex list: blob shadows and glows lying on the ground, particles facing
// the camera. Colours are premultiplied (alpha 0 adds light). Layout: position 3, uv 2, shape 1, colour 4.
class SpriteBatch {
public:
    static constexpr int kFloatsPerVertex = 10;
    enum class Shape { Blob = 0, Ring = 1, Spark = 2 };

    void Clear();
    void AddFlat(const Vec3& centre, float radius, const Color& color, Shape shape);
    void AddFacing(const Vec3& centre, float size, const glm::vec3& right, const glm::vec3& up,
                   const Color& color);

    const std::vector<float>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }

private:
    void AddQuad(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, const Color& color,
                 Shape shape);

    std::vector<float> vertices;
    std::vector<uint32_t> indices;
};
