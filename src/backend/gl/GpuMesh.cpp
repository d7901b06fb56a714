/*
 * Holds an indexed triangle mesh in GL buffers: the constructor records the vertex layout in a
 * vertex array, Upload refills both buffers, and Draw renders as many indices as the last upload
 * left. The vertex array remembers the attribute pointers and the index buffer, so drawing binds
 * nothing else. The GL context has to be current throughout, destruction included.
 */
#include "backend/gl/GpuMesh.h"

#include "backend/gl/GlHeaders.h"

#include <utility>

GpuMesh::GpuMesh(const std::vector<VertexAttribute>& layout) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the bound vertex array, so this has to follow
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    // The stride must be known before the first pointer is set: attributes of 3, 3 and 2 floats
    // give 8 floats, or 32 bytes, with offsets of 0, 12 and 24 bytes.
    int stride = 0;
    for (const VertexAttribute& a : layout) {
        stride += a.floats;
    }
    size_t offset = 0;
    for (const VertexAttribute& a : layout) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE,
                              stride * static_cast<int>(sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(a.floats);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    Release();
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao(std::exchange(other.vao, 0)),
      vbo(std::exchange(other.vbo, 0)),
      ibo(std::exchange(other.ibo, 0)),
      indexCount(std::exchange(other.indexCount, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        Release();
        vao = std::exchange(other.vao, 0);
        vbo = std::exchange(other.vbo, 0);
        ibo = std::exchange(other.ibo, 0);
        indexCount = std::exchange(other.indexCount, 0);
    }
    return *this;
}

void GpuMesh::Upload(const std::vector<float>& vertices, const std::vector<uint32_t>& indices, bool dynamic) {
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 usage);
    // Reaches this mesh's index buffer through the vertex array bound above; with another array
    // bound it would overwrite that one's indices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    glBindVertexArray(0);
    indexCount = static_cast<int>(indices.size());
}

void GpuMesh::Draw() const {
    if (indexCount == 0) {
        return;
    }
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GpuMesh::Release() {
    // The three names are made and moved together, so the vertex array's stands for all; it is 0
    // after a move.
    if (vao) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
}
