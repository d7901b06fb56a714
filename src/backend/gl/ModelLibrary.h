#pragma once

#include "backend/gl/MeshBuilder.h"

#include <map>
#include <string>
#include <vector>

// A model built in code: a fixed body and an optional part that spins about an axis through `pivot`.
struct Model {
    ModelMesh body;  // a round model's finest build
    // A round model's body built for each of ModelDetail's steps; empty: `body` at every size.
    std::vector<ModelMesh> detail;
    ModelMesh spinner;
    Vec3 pivot;
    Vec3 spinAxis{0, 1, 0};
    float spinSpeed = 0;  // radians per second
    float shadowRadius = 0;  // 0: casts no blob shadow
    float size = 1;  // drawn larger than the object's own scale where a cell-sized model would not read

    // The body to draw at `unitPx` pixels per model unit on screen.
    const ModelMesh& BodyFor(float unitPx) const;
};

// Every named model the scenes ask for, built once. Units: one world unit is one cell; balls are built
// one unit across because their objects are scaled to their diameter.
class ModelLibrary {
public:
    ModelLibrary();

    const Model* Find(const std::string& name) const;
    const std::map<std::string, Model>& All() const { return models; }

private:
    std::map<std::string, Model> models;
};
