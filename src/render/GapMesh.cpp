#include "render/GapMesh.h"

#include "platform/GameObject.h"
#include "render/SurfaceQuads.h"

namespace {
// Triangle orders. The first shows its front toward Up x (Q - P), the second toward (Q - P) x Up.
constexpr std::array<int, 6> kFacingUpCrossPQ{0, 1, 2, 2, 1, 3};
constexpr std::array<int, 6> kFacingPQCrossUp{2, 1, 0, 3, 1, 2};

Vec2 Point(int x, int z) {
    return {static_cast<float>(x), static_cast<float>(z)};
}
}  // namespace

void GapMesh::OnBegin() {
    m = std::make_shared<Mesh>();
    Object().renderer.mesh = m;
}

void GapMesh::GenerateMesh(const IntGrid* Date, int xM, int yM, int KeyEmpty, int /*KeyClose*/) {
    Clear();
    if (!GridHolds(Date, xM, yM)) {
        return;
    }
    BuildWallsFacingMinusZ(*Date, xM, yM, KeyEmpty);
    BuildWallsAcrossX(*Date, xM, yM, KeyEmpty, true);
    BuildWallsAcrossX(*Date, xM, yM, KeyEmpty, false);
    ++m->version;
}

void GapMesh::Clear() {
    ClearMesh(m);
}

void GapMesh::BuildWallsFacingMinusZ(const IntGrid& Date, int xM, int yM, int KeyEmpty) {
    // Rows 0 and yM - 1 and column 0 get no wall here; a run closes by the end of its row.
    for (int y = 1; y <= yM - 2; ++y) {
        const auto isWall = [&](int x) { return Date(x, y) == KeyEmpty && Date(x, y + 1) != KeyEmpty; };
        ForEachRun(1, xM - 1, isWall, [&](int xs, int xe) {
            AppendWall(Point(xs, y + 1), Point(xe + 1, y + 1), {0, 0, 1}, kFacingUpCrossPQ);
        });
    }
}

void GapMesh::BuildWallsAcrossX(const IntGrid& Date, int xM, int yM, int KeyEmpty, bool gapOnLeft) {
    const Vec3 normal{gapOnLeft ? -1.0f : 1.0f, 0, 0};
    const auto& order = gapOnLeft ? kFacingPQCrossUp : kFacingUpCrossPQ;
    for (int x = 0; x <= xM - 2; ++x) {
        const auto isWall = [&](int y) {
            return (Date(x, y) == KeyEmpty) == gapOnLeft && (Date(x + 1, y) == KeyEmpty) != gapOnLeft;
        };
        ForEachRun(0, yM - 1, isWall, [&](int ys, int ye) {
            AppendWall(Point(x + 1, ys), Point(x + 1, ye + 1), normal, order);
        });
    }
}

void GapMesh::AppendWall(Vec2 p, Vec2 q, const Vec3& normal, const std::array<int, 6>& order) {
    // The texture spans each merged wall once: bottom to top, then P to Q.
    AppendQuad(
        *m,
        {.corners = {{{p.x, MeshDown, p.y}, {p.x, MeshUP, p.y}, {q.x, MeshDown, q.y}, {q.x, MeshUP, q.y}}},
         .uv = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
         .normal = normal,
         .order = order});
}
