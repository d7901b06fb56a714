/*
 * Turns simple shapes into indexed triangles. Curved shapes are given as a function of two
 * parameters from 0 to 1, which Grid samples into rows of vertices and joins up; flat ones add
 * their corners directly. Both end in Triangle, which settles the winding from the normals, so
 * callers may list corners in either direction. Vertices take the paint in force when they are
 * added, so Paint comes before the shape, and a Mark taken before a shape lets AlignY or Place
 * move it afterwards.
 */
#include "backend/gl/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;
}  // namespace

void MeshBuilder::Paint(const Color& color, float glow, bool tinted) {
    paint = {color.r, color.g, color.b, glow};
    tint = tinted ? 1.0f : 0.0f;
}

uint32_t MeshBuilder::Add(const Vec3& position, const Vec3& normal) {
    mesh.vertices.push_back({position, normal.Normalized(), paint, tint});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh.vertices;
    const Vec3 face = Vec3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    const Vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    // The cross product's length is twice the triangle's area, so this drops slivers that have no
    // usable direction to compare with the normals.
    if (face.Length() < 1e-9f) {
        return;  // degenerate at a pole
    }
    // Swapping two corners reverses the winding. Corners (0,0,0), (1,0,0), (0,1,0) face +z; if
    // their normals are all -z the dot product is -3 and b and c change places.
    if (Vec3::Dot(face, normal) < 0) {
        std::swap(b, c);
    }
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Both counts must be at least 1, since they divide the parameters. The surface is sampled at both
// ends, so a closed shape has its seam column twice: 16 by 10 cells make 17 * 11 = 187 vertices.
void MeshBuilder::Grid(int nu, int nv, const std::function<void(float, float, Vec3&, Vec3&)>& surface) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            Vec3 p;
            Vec3 n;
            surface(static_cast<float>(i) / static_cast<float>(nu),
                    static_cast<float>(j) / static_cast<float>(nv), p, n);
            Add(p, n);
        }
    }
    const auto row = static_cast<uint32_t>(nu + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(nv); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(nu); ++i) {
            // The cell's lower corner; its neighbour in the next row is `row` further on. With nu
            // = 2 and first = 0, cell i = 1, j = 1 has corners 4, 5, 7 and 8.
            const uint32_t a = first + j * row + i;
            Triangle(a, a + 1, a + row);
            Triangle(a + 1, a + row + 1, a + row);
        }
    }
}

void MeshBuilder::Sphere(const Vec3& centre, const Vec3& radii, int segments, int rings) {
    Grid(segments, rings, [&](float u, float v, Vec3& p, Vec3& n) {
        const float theta = u * kTau;
        const float phi = (v - 0.5f) * std::numbers::pi_v<float>;
        const Vec3 unit{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
        p = centre + Vec3{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z};
        // Dividing by the radii, where the position multiplies, keeps the normal at right angles
        // to a stretched sphere. No radius may be zero.
        n = Vec3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z};
    });
}

void MeshBuilder::Torus(const Vec3& centre, float major, float minor, int segments, int sides) {
    Grid(segments, sides, [&](float u, float v, Vec3& p, Vec3& n) {
        const float theta = u * kTau;
        const float phi = v * kTau;
        const Vec3 ring{std::cos(theta), 0, std::sin(theta)};
        // The normal swings around the tube between outward and up, and has unit length, so it
        // also serves as the offset from the tube's centre line.
        n = ring * std::cos(phi) + Vec3{0, std::sin(phi), 0};
        p = centre + ring * major + n * minor;
    });
}

void MeshBuilder::Lathe(const Vec3& centre, const std::vector<LathePoint>& profile, int segments) {
    const int last = static_cast<int>(profile.size()) - 1;
    Grid(segments, last, [&](float u, float v, Vec3& p, Vec3& n) {
        // Grid passes v as j / last, and rounding gets j back even if the product lands just under
        // it. The profile needs at least two points, or `last` is 0 and Grid divides by it.
        const LathePoint& q = profile[static_cast<size_t>(std::lround(v * static_cast<float>(last)))];
        const float theta = u * kTau;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        p = centre + Vec3{q.r * c, q.y, q.r * s};
        n = {q.nr * c, q.ny, q.nr * s};
    });
}

void MeshBuilder::Cylinder(const Vec3& centre, float radius, float halfHeight, int segments) {
    const float h = halfHeight;
    // Side and caps are separate surfaces because a profile point has one normal: sharing the
    // rim's vertices would shade the sharp edge as if it were round.
    Lathe(centre, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    Lathe(centre, {{0, h, 0, 1}, {radius, h, 0, 1}}, segments);
    Lathe(centre, {{0, -h, 0, -1}, {radius, -h, 0, -1}}, segments);
}

void MeshBuilder::Cone(const Vec3& base, const Vec3& tip, float radius, int segments) {
    const size_t first = Mark();
    const float length = Vec3::Distance(base, tip);
    // The side runs inward by `radius` over `length`, so (1, radius / length) is at right angles
    // to it. Base and tip must differ, or this divides by zero.
    const float slope = radius / length;
    Lathe({}, {{radius, 0, 1, slope}, {0.001f, length, 1, slope}}, segments);
    Lathe({}, {{0, 0, 0, -1}, {radius, 0, 0, -1}}, segments);
    // The cone was built upright at the origin; this turns it towards the tip and moves it to its
    // base.
    AlignY(first, tip - base, base);
}

void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal) {
    const uint32_t ia = Add(a, normal);
    const uint32_t ib = Add(b, normal);
    const uint32_t ic = Add(c, normal);
    const uint32_t id = Add(d, normal);
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& h) {
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 n;
            Vec3 u;
            Vec3 v;
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side;
            (axis == 0 ? u.y : axis == 1 ? u.z : u.x) = 1;
            (axis == 0 ? v.z : axis == 1 ? v.x : v.y) = 1;
            // Unit directions become offsets to the box's faces. Each face gets four vertices of
            // its own, 24 in all, so the edges stay sharp.
            auto scaled = [&h](const Vec3& w) { return Vec3{w.x * h.x, w.y * h.y, w.z * h.z}; };
            const Vec3 f = c + scaled(n);
            Quad(f - scaled(u) - scaled(v), f + scaled(u) - scaled(v), f + scaled(u) + scaled(v),
                 f - scaled(u) + scaled(v), n);
        }
    }
}

void MeshBuilder::Extrude(const std::vector<Vec2>& outline, const Vec2& hub, float depth,
                          const Vec3& centre) {
    const float z = depth * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 n{0, 0, side};
        const uint32_t middle = Add(centre + Vec3{hub.x, hub.y, z * side}, n);
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (const Vec2& p : outline) {
            Add(centre + Vec3{p.x, p.y, z * side}, n);
        }
        const auto count = static_cast<uint32_t>(outline.size());
        for (uint32_t i = 0; i < count; ++i) {
            // The remainder joins the last outline point back to the first, closing the fan around
            // the hub.
            Triangle(middle, first + i, first + (i + 1) % count);
        }
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        // A normal at right angles to the edge, its sign depending on the outline's direction.
        // From (0,1) to (1,0) it is (-1,-1), which points at a hub at the origin, so the test
        // below flips it to (1,1).
        Vec3 n{b.y - a.y, a.x - b.x, 0};
        const Vec2 mid = (a + b) * 0.5f - hub;
        if (n.x * mid.x + n.y * mid.y < 0) {
            n = -n;
        }
        Quad(centre + Vec3{a.x, a.y, -z}, centre + Vec3{b.x, b.y, -z}, centre + Vec3{b.x, b.y, z},
             centre + Vec3{a.x, a.y, z}, n);
    }
}

void MeshBuilder::AlignY(size_t first, const Vec3& axis, const Vec3& offset) {
    Place(first, Quat::FromTo({0, 1, 0}, axis), offset);
}

void MeshBuilder::Place(size_t first, const Quat& turn, const Vec3& offset) {
    // Everything from `first` to the end moves, so this must run before the next shape is added.
    // Indices stay as they are, because a rotation does not change the winding.
    for (size_t i = first; i < mesh.vertices.size(); ++i) {
        mesh.vertices[i].position = turn.Rotate(mesh.vertices[i].position) + offset;
        mesh.vertices[i].normal = turn.Rotate(mesh.vertices[i].normal);
    }
}
