#pragma once

#include "backend/gl/GpuMesh.h"
#include "backend/gl/LitBatch.h"
#include "platform/Mesh.h"

#include <map>
#include <memory>

// GPU copies of the game's runtime meshes: uploaded on first sight, again only when `Mesh::version`
// changes, and freed once the game lets go of the mesh.
class MeshCache {
public:
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        unsigned version;
        GpuMesh gpu;
    };

    void Upload(const Mesh& mesh, GpuMesh& gpu);

    std::map<const Mesh*, Entry> entries;
    LitBatch scratch;
};
