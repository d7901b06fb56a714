#pragma once

#include "platform/Material.h"
#include "platform/Mesh.h"

#include <memory>
#include <string>

// What an object shows: a runtime mesh or a named model that the renderer builds in code.
struct Renderer {
    std::shared_ptr<Mesh> mesh;
    std::string model;
    MaterialRef material;
    bool visible = true;

    bool HasContent() const { return mesh || !model.empty(); }
};
