#pragma once

#include "platform/Color.h"
#include "platform/Quat.h"
#include "platform/Vec.h"

#include <cstdint>
#include <functional>
#include <vector>

// One vertex of a model built in code. `color.a` is the glow; `tint` 1 takes the object's material colour.
struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
    float tint = 0;
};

struct ModelMesh {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
};

// A profile point of a surface of revolution about y: radius, height and the outward normal in (r, y).
struct LathePoint {
    float r;
    float y;
    float nr;
    float ny;
};

// Appends primitives to a mesh. Every triangle is wound so that the cross product of its first two
// edges points along its vertices' normals, which is the front the renderer culls by.
class MeshBuilder {
public:
    explicit MeshBuilder(ModelMesh& target) : mesh(target) {}

    // Colour and glow for the next primitives; `tint` multiplies them by the object's material.
    void Paint(const Color& color, float glow = 0, bool tint = false);

    void Sphere(const Vec3& centre, const Vec3& radii, int segments = 16, int rings = 10);
    void Torus(const Vec3& centre, float major, float minor, int segments = 24, int sides = 8);
    // Surface of revolution about the y axis through `centre`.
    void Lathe(const Vec3& centre, const std::vector<LathePoint>& profile, int segments = 20);
    void Cylinder(const Vec3& centre, float radius, float halfHeight, int segments = 16);
    void Cone(const Vec3& base, const Vec3& tip, float radius, int segments = 8);
    void Box(const Vec3& centre, const Vec3& half);
    // A polygon in the x-y plane, star-shaped around its first point, extruded along z by `depth`.
    void Extrude(const std::vector<Vec2>& outline, const Vec2& hub, float depth, const Vec3& centre);
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal);

    // Turns the vertices added since `first` about the origin, the y axis onto `axis`, then moves them by
    // `offset`.
    void AlignY(size_t first, const Vec3& axis, const Vec3& offset = {});
    // The same with any turn.
    void Place(size_t first, const Quat& turn, const Vec3& offset);
    size_t Mark() const { return mesh.vertices.size(); }

private:
    uint32_t Add(const Vec3& position, const Vec3& normal);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    void Grid(int nu, int nv, const std::function<void(float, float, Vec3&, Vec3&)>& surface);

    ModelMesh& mesh;
    Color paint;
    float tint = 0;
};
