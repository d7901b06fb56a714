/*
 * Finds a mesh's GPU copy by its address, with a weak reference and a version beside it to tell
 * when the address has been reused or the contents have changed. The reference Get returns holds
 * until that entry is erased; adding other meshes does not move it.
 */
#include "backend/gl/MeshCache.h"

#include "backend/gl/SceneShaders.h"

namespace {
const std::vector<VertexAttribute> kLitLayout{
    {SceneShaders::kPosition, 3}, {SceneShaders::kNormal, 3}, {SceneShaders::kColor, 4}};
}  // namespace

const GpuMesh& MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    auto it = entries.find(mesh.get());
    // An expired source locks to null, which also differs from `mesh`, so a dead entry is never
    // taken for the new mesh.
    if (it != entries.end() && it->second.source.lock() != mesh) {
        entries.erase(it);  // a new mesh at a freed one's address
        it = entries.end();
    }
    if (it == entries.end()) {
        it = entries.emplace(mesh.get(), Entry{mesh, mesh->version, GpuMesh(kLitLayout)}).first;
        Upload(*mesh, it->second.gpu);
    } else if (it->second.version != mesh->version) {
        it->second.version = mesh->version;
        Upload(*mesh, it->second.gpu);
    }
    return it->second.gpu;
}

void MeshCache::Prune() {
    std::erase_if(entries, [](const auto& e) { return e.second.source.expired(); });
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    ModelMesh copy;
    // Normals are used only when there is one for each vertex; otherwise all of them point up.
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Tint 0 keeps the white paint whatever material the batch is given.
        copy.vertices.push_back(
            {mesh.vertices[i], hasNormals ? mesh.normals[i] : Vec3{0, 1, 0}, {1, 1, 1, 0}, 0});
    }
    for (const int index : mesh.triangles) {
        if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) {
            return;  // a broken mesh draws nothing rather than reading past its vertices
        }
        copy.indices.push_back(static_cast<uint32_t>(index));
    }
    scratch.Clear();
    scratch.AddPlain(copy);
    gpu.Upload(scratch.Vertices(), scratch.Indices(), false);
}
