/*
 * Checks the upright walls built along the edges where gaps in a board meet ground. Hand-made
 * boards pin the exact vertices, the merging of neighbouring edges and the treatment of the
 * board's borders, while random boards are compared with a cell-by-cell rule that does not depend
 * on how the walls were found. Helpers reduce a mesh to quads, ground segments and facing
 * directions, so most expectations read as positions on the board. Walls are expected in a fixed
 * order, pass by pass, and the hand-made lists depend on it.
 */
#include "render/GapMesh.h"

#include "render/SurfaceTestSupport.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {
constexpr int E = BaseMap::CM_EMPTY;
constexpr int F = BaseMap::CM_FILLED;

// The stored normal tells which pass made a wall. The side from which a wall can be seen is worked
// out from its triangles instead, in Facing.
const Vec3 kPass1Normal{0, 0, 1};
const Vec3 kPass2Normal{-1, 0, 0};
const Vec3 kPass3Normal{1, 0, 0};

// A wall as its pass normal and its ground segment P to Q (world x, world z).
struct Wall {
    Vec3 normal;
    // The second component of both points holds world z, so p.y is a depth and not a height.
    Vec2 p;
    Vec2 q;
    bool operator==(const Wall&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when it prints a Wall in a failure message,
// so it has to stay in the same namespace as Wall.
void PrintTo(const Wall& w, std::ostream* out) {
    *out << "normal (" << w.normal.x << ", " << w.normal.z << ") from (" << w.p.x << ", " << w.p.y << ") to ("
         << w.q.x << ", " << w.q.y << ")";
}

// Keeps the order of the mesh. Corners 0 and 2 are the ground ends of the wall, with 1 and 3 above
// them, so the height is lost here and has to be checked on the quads.
std::vector<Wall> Walls(const Mesh& mesh) {
    std::vector<Wall> walls;
    for (const Quad& q : Quads(mesh)) {
        walls.push_back({q.n[0], {q.v[0].x, q.v[0].z}, {q.v[2].x, q.v[2].z}});
    }
    return walls;
}

// The direction a triangle shows its front to: (second - first) x (third - first).
Vec3 Facing(const Quad& q, std::size_t triangle) {
    // Goes through the index order, since the winding decides the facing. With the order 0, 1, 2,
    // 2, 1, 3, triangle 1 reads slots 3 to 5 and so corners 2, 1 and 3.
    const auto corner = [&](std::size_t k) -> const Vec3& {
        return q.v[static_cast<std::size_t>(q.order[k])];
    };
    const Vec3& a = corner(3 * triangle);
    const Vec3& b = corner(3 * triangle + 1);
    const Vec3& c = corner(3 * triangle + 2);
    // For corners (5, 0, 6), (5, 2, 6) and (6, 0, 6) the edges are (0, 2, 0) and (1, 0, 0). Their
    // cross product (0, 0, -2) becomes (0, 0, -1), so the wall faces -z.
    return Vec3::Cross(b - a, c - a).Normalized();
}

// Listed cells must lie on the board. Their order does not matter, and naming one twice changes
// nothing.
IntGrid GroundWithGaps(int xM, int yM, const std::vector<std::pair<int, int>>& gaps) {
    IntGrid grid = UniformBoard(xM, yM, F);
    for (const auto& [x, y] : gaps) {
        grid(x, y) = E;
    }
    return grid;
}
}  // namespace

class GapMeshTest : public SurfaceTest {};

TEST_F(GapMeshTest, SingleGapGetsThreeWallsAndNoneOnItsMinusZEdge) {
    SurfaceHost<GapMesh> host([](GapMesh& g) { g.MeshUP = 2; });
    // The gap covers x 5 to 6 and z 5 to 6, so walls are due at z = 6, x = 6 and x = 5, in that
    // order, and none at z = 5.
    const IntGrid grid = GroundWithGaps(10, 10, {{5, 5}});
    host.Surface().GenerateMesh(&grid, 10, 10, E, F);
    const Mesh& mesh = *host.Surface().m;

    // Four vertices make a wall: the start at the floor and at MeshUP, then the end at the floor
    // and at MeshUP.
    EXPECT_EQ(mesh.vertices, (std::vector<Vec3>{{5, 0, 6},
                                                {5, 2, 6},
                                                {6, 0, 6},
                                                {6, 2, 6},
                                                {6, 0, 5},
                                                {6, 2, 5},
                                                {6, 0, 6},
                                                {6, 2, 6},
                                                {5, 0, 5},
                                                {5, 2, 5},
                                                {5, 0, 6},
                                                {5, 2, 6}}));
    std::vector<Vec3> normals(4, kPass1Normal);
    normals.insert(normals.end(), 4, kPass2Normal);
    normals.insert(normals.end(), 4, kPass3Normal);
    EXPECT_EQ(mesh.normals, normals);
    const std::vector<Vec2> wallUv{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::vector<Vec2> uv;
    for (int i = 0; i < 3; ++i) {
        uv.insert(uv.end(), wallUv.begin(), wallUv.end());
    }
    EXPECT_EQ(mesh.uv, uv);
    // The second wall winds the other way round (6, 5, 4). Its segment runs toward +z like that of
    // the third, but its gap lies on the opposite side, so it must face -x where the third faces
    // +x.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 1, 3, 6, 5, 4, 7, 5, 6, 8, 9, 10, 10, 9, 11}));
}

// Neighbouring edges become one wall: gaps at x 3 to 7 in row 5 give a single wall from (3, 6) to
// (8, 6). A gap above interrupts the run, so row 4 with a gap over its middle cell gets two short
// walls at z = 5. Pass 1 leaves out column 0 and the first and last rows; passes 2 and 3 cover all
// rows but put nothing on the board's outer sides.
TEST_F(GapMeshTest, WallsMergeAndSkipTheBoardsOuterEdges) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> gaps;
        // In the order of the mesh: by pass, then by z and x for pass 1, or by x and z for the
        // other two.
        std::vector<Wall> expected;
    };
    // A 10 x 8 board of ground.
    const std::vector<Case> cases{
        {"horizontal gap",
         {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}},
         {{kPass1Normal, {3, 6}, {8, 6}}, {kPass2Normal, {8, 5}, {8, 6}}, {kPass3Normal, {3, 5}, {3, 6}}}},
        {"vertical gap",
         {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}},
         {{kPass1Normal, {4, 7}, {5, 7}}, {kPass2Normal, {5, 2}, {5, 7}}, {kPass3Normal, {4, 2}, {4, 7}}}},
        {"gap under a gap",
         {{3, 4}, {4, 4}, {5, 4}, {4, 5}},
         {{kPass1Normal, {3, 5}, {4, 5}},
          {kPass1Normal, {5, 5}, {6, 5}},
          {kPass1Normal, {4, 6}, {5, 6}},
          {kPass2Normal, {5, 5}, {5, 6}},
          {kPass2Normal, {6, 4}, {6, 5}},
          {kPass3Normal, {3, 4}, {3, 5}},
          {kPass3Normal, {4, 5}, {4, 6}}}},
        {"row 0", {{5, 0}}, {{kPass2Normal, {6, 0}, {6, 1}}, {kPass3Normal, {5, 0}, {5, 1}}}},
        {"row yM - 1", {{5, 7}}, {{kPass2Normal, {6, 7}, {6, 8}}, {kPass3Normal, {5, 7}, {5, 8}}}},
        {"row yM - 2",
         {{5, 6}},
         {{kPass1Normal, {5, 7}, {6, 7}}, {kPass2Normal, {6, 6}, {6, 7}}, {kPass3Normal, {5, 6}, {5, 7}}}},
        {"column 0", {{0, 4}}, {{kPass2Normal, {1, 4}, {1, 5}}}},
        {"column xM - 1", {{9, 4}}, {{kPass1Normal, {9, 5}, {10, 5}}, {kPass3Normal, {9, 4}, {9, 5}}}},
        {"pass-1 run up to the last column",
         {{8, 3}, {9, 3}},
         {{kPass1Normal, {8, 4}, {10, 4}}, {kPass3Normal, {8, 3}, {8, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceHost<GapMesh> host;
        const IntGrid grid = GroundWithGaps(10, 8, c.gaps);
        host.Surface().GenerateMesh(&grid, 10, 8, E, F);
        // Walls reads four corners per quad, so the layout has to be confirmed before the mesh is
        // taken apart.
        ASSERT_TRUE(IsQuadList(*host.Surface().m));
        EXPECT_EQ(Walls(*host.Surface().m), c.expected);
    }
}

TEST_F(GapMeshTest, NothingToWallLeavesAnEmptyMesh) {
    const IntGrid allGround = UniformBoard(8, 6, F);
    IntGrid allEmpty(9, 7);
    const IntGrid oneGap = GroundWithGaps(8, 6, {{3, 3}});
    // Holds 4 x 3 cells while the calls below ask for 8 x 6. It does contain a gap, so an empty
    // result comes from its size and not from a lack of edges.
    const IntGrid tooSmall = GroundWithGaps(4, 3, {{2, 1}});
    const std::vector<std::pair<std::string, const IntGrid*>> cases{{"no empty cell", &allGround},
                                                                    {"all empty", &allEmpty},
                                                                    {"no grid", nullptr},
                                                                    {"grid too small", &tooSmall}};
    for (const auto& [name, grid] : cases) {
        SCOPED_TRACE(name);
        SurfaceHost<GapMesh> host;
        GapMesh& walls = host.Surface();
        // Builds real walls first, so that the empty mesh below proves the old ones were removed
        // and not that there never were any.
        walls.GenerateMesh(&oneGap, 8, 6, E, F);
        ASSERT_FALSE(IsEmpty(*walls.m));
        const unsigned before = walls.m->version;

        walls.GenerateMesh(grid, 8, 6, E, F);
        EXPECT_TRUE(IsEmpty(*walls.m));
        // Emptying the mesh has to count as a change too, or whoever compares versions would keep
        // the old walls.
        EXPECT_NE(walls.m->version, before);
    }
}

TEST_F(GapMeshTest, BeginHandsAMeshToTheRendererAndKeepsThePlacement) {
    const IntGrid grid = GroundWithGaps(8, 6, {{3, 3}});
    // The callback runs before the surface begins, so the walls built in it are gone afterwards
    // while the position set in it must remain.
    SurfaceHost<GapMesh> host([&](GapMesh& g) {
        g.GetTransform().position = {1, -0.5f, 2};
        g.GenerateMesh(&grid, 8, 6, E, F);  // too early: begin replaces the mesh
    });
    const GapMesh& walls = host.Surface();
    ASSERT_NE(walls.m, nullptr);
    EXPECT_EQ(host.Object().renderer.mesh, walls.m);
    EXPECT_TRUE(IsEmpty(*walls.m));
    EXPECT_EQ(host.Object().transform.position, Vec3(1, -0.5f, 2));

    // The mesh handed over at the start is filled in place of a new one being needed by the
    // renderer, and its version has to move with the build.
    const unsigned before = walls.m->version;
    host.Surface().GenerateMesh(&grid, 8, 6, E, F);
    EXPECT_EQ(Walls(*walls.m).size(), 3u);
    EXPECT_NE(walls.m->version, before);
}

// Independently of how the passes walk the board: every unit edge where a gap meets ground (except on a
// gap's -z side and along the board's outer edges) carries exactly one wall, every wall stands on such
// edges and is seen from its gap, collinear walls of one pass are merged, and the passes come in order.
TEST_F(GapMeshTest, RandomBoardsWallEveryGapEdgeOnceSeenFromTheGap) {
    constexpr float kUp = 1.5f;
    // The seed fixes the board, so a failure can be repeated from the seed named in the trace.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RandomBoard board = MakeRandomBoard(seed);
        const int xM = board.xM;
        const int yM = board.yM;
        // Whatever is not E counts as ground here.
        const auto gap = [&](int x, int y) { return board.grid(x, y) == E; };
        SurfaceHost<GapMesh> host([&](GapMesh& g) { g.MeshUP = kUp; });
        host.Surface().GenerateMesh(&board.grid, xM, yM, E, F);
        const Mesh& mesh = *host.Surface().m;
        ASSERT_TRUE(IsQuadList(mesh));

        // Unit edges, keyed by the gap cell and the side of it the wall stands on.
        IntGrid plusZ(xM, yM);
        // The three grids count walls per edge and must start at zero. A count of 2 would reveal
        // an edge that was walled twice.
        IntGrid plusX(xM, yM);
        IntGrid minusX(xM, yM);
        std::vector<std::tuple<int, float, float>> order;  // pass, then the pass's walk order
        for (const Quad& q : Quads(mesh)) {
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(q.n[i], q.n[0]);
                // Even corners stand on the floor and odd ones at the top. Exact comparison works
                // because 1.5 has an exact float value.
                EXPECT_EQ(q.v[i].y, i % 2 == 0 ? 0.0f : kUp);
            }
            EXPECT_EQ(q.uv, (std::array<Vec2, 4>{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}));
            ASSERT_TRUE(q.v[1].x == q.v[0].x && q.v[1].z == q.v[0].z && q.v[3].x == q.v[2].x &&
                        q.v[3].z == q.v[2].z);
            const Vec3 along = q.v[2] - q.v[0];
            // One of the two components is zero, as checked next, so the sum is the length: (3, 6)
            // to (8, 6) gives 5. A segment running backwards gives a negative number and fails.
            const int length = static_cast<int>(along.x + along.z);
            ASSERT_TRUE((along.x == 0) != (along.z == 0) && length >= 1)
                << "not a P to Q segment along +x or +z";
            const Vec3 facing = Facing(q, 0);
            // Both triangles must show the same side, or half of the wall would vanish when seen
            // from the gap.
            ASSERT_EQ(Facing(q, 1), facing);

            const int px = static_cast<int>(q.v[0].x);
            const int pz = static_cast<int>(q.v[0].z);
            // Splits a merged wall back into unit edges and credits each to its gap cell. A pass 1
            // wall from (3, 6) to (8, 6) adds one to plusZ at x 3 to 7 in row 5.
            for (int k = 0; k < length; ++k) {
                if (facing == Vec3(0, 0, -1)) {  // gap at (x, z - 1), ground at (x, z)
                    ASSERT_EQ(q.n[0], kPass1Normal);
                    const int x = px + k;
                    // Stops the test before the lookups below could leave the grid, and also holds
                    // pass 1 to its rows and columns.
                    ASSERT_TRUE(x >= 1 && x < xM && pz - 1 >= 1 && pz - 1 <= yM - 2) << x << "," << pz;
                    EXPECT_TRUE(gap(x, pz - 1) && !gap(x, pz)) << "no gap edge at " << x << "," << pz;
                    ++plusZ(x, pz - 1);
                } else if (facing == Vec3(-1, 0, 0)) {  // gap at (x - 1, z), ground at (x, z)
                    ASSERT_EQ(q.n[0], kPass2Normal);
                    const int z = pz + k;
                    ASSERT_TRUE(px >= 1 && px < xM && z >= 0 && z < yM) << px << "," << z;
                    EXPECT_TRUE(gap(px - 1, z) && !gap(px, z)) << "no gap edge at " << px << "," << z;
                    // The gap lies on the lower x side: a wall at x = 8 belongs to the cell with x
                    // = 7.
                    ++plusX(px - 1, z);
                } else {
                    ASSERT_EQ(facing, Vec3(1, 0, 0));  // gap at (x, z), ground at (x - 1, z)
                    ASSERT_EQ(q.n[0], kPass3Normal);
                    const int z = pz + k;
                    ASSERT_TRUE(px >= 1 && px < xM && z >= 0 && z < yM) << px << "," << z;
                    EXPECT_TRUE(gap(px, z) && !gap(px - 1, z)) << "no gap edge at " << px << "," << z;
                    // Here the gap cell starts at the wall itself, so its x is that of the wall.
                    ++minusX(px, z);
                }
            }
            const int pass = q.n[0] == kPass1Normal ? 1 : q.n[0] == kPass2Normal ? 2 : 3;
            // Tuples compare from left to right, so the key puts the pass first. Pass 1 walls from
            // (3, 5), (5, 5) and (4, 6) give (1, 5, 3), (1, 5, 5) and (1, 6, 4), which is
            // ascending.
            order.emplace_back(pass, pass == 1 ? q.v[0].z : q.v[0].x, pass == 1 ? q.v[0].x : q.v[0].z);
        }
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "walls out of pass or walk order";

        for (int x = 0; x < xM; ++x) {
            for (int y = 0; y < yM; ++y) {
                SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
                const bool g = gap(x, y);
                // The range tests come before the lookups, so a neighbour beyond the board is not
                // read. This is the same rule as in the hand-made border cases, now stated per
                // cell.
                const bool upEdge = x >= 1 && y >= 1 && y <= yM - 2 && g && !gap(x, y + 1);
                const bool rightEdge = x + 1 < xM && g && !gap(x + 1, y);
                const bool leftEdge = x >= 1 && g && !gap(x - 1, y);
                // Looks at all cells, so a missing wall shows up here as well, which the loop over
                // the quads could not notice.
                EXPECT_EQ(plusZ(x, y), upEdge ? 1 : 0);
                EXPECT_EQ(plusX(x, y), rightEdge ? 1 : 0);
                EXPECT_EQ(minusX(x, y), leftEdge ? 1 : 0);
            }
        }

        const std::vector<Wall> walls = Walls(mesh);
        for (const Wall& a : walls) {
            for (const Wall& b : walls) {
                // A wall that starts where another of the same pass ends should have been part of
                // it. A wall cannot match itself, since its length is at least 1.
                EXPECT_FALSE(a.normal == b.normal && a.q == b.p)
                    << "unmerged walls meet at " << a.q.x << "," << a.q.y;
            }
        }

        // A copy is needed because mesh refers to the surface's own mesh, which the next build
        // fills again.
        const Mesh first = mesh;
        // Changes the last argument alone, which must have no influence on where the walls stand.
        host.Surface().GenerateMesh(&board.grid, xM, yM, E, BaseMap::CM_WALL);
        EXPECT_TRUE(SameContent(*host.Surface().m, first)) << "KeyClose changed the walls";
    }
}
