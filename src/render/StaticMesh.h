#pragma once

#include "board/IntGrid.h"
#include "platform/Component.h"
#include "platform/Mesh.h"

#include <memory>

// The flat surface over every cell of one code: one quad per run of such cells in a grid column.
class StaticMesh : public Component {
public:
    float MeshUP = 2;  // scene
    std::shared_ptr<Mesh> m;
    float Scale = 0.25f;  // scene

    void OnBegin() override;
    virtual void GenerateMesh(const IntGrid* Date, int xM, int yM, int Key);
    virtual void Clear();

protected:
    float RestingHeight() const;

private:
    void AppendRun(int x, int ys, int ye);
};
