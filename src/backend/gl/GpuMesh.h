#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One vertex attribute of an interleaved float layout: shader location and float count.
struct VertexAttribute {
    unsigned location;
    int floats;
};

// Vertex and index buffers with their vertex array. Move-only; the GL objects die with it.
class GpuMesh {
public:
    explicit GpuMesh(const std::vector<VertexAttribute>& layout);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;

    // Replaces the contents; `dynamic` hints at a buffer refilled every frame.
    void Upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, bool dynamic);
    void Draw() const;
    bool Empty() const { return indexCount == 0; }

private:
    void Release();

    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
};
