/*
 * Hosts a StaticMesh in a small started scene and checks the mesh it builds from a board grid and
 * a key code. Hand-written boards pin down the vertex layout, the splitting of column runs and the
 * inputs that give no geometry; seeded random boards then check the same rules as general
 * properties. Grid y becomes mesh z, so row y spans z from y to y + 1. Where the mesh is read back
 * as quads, IsQuadList comes first, because Quads sizes its reads by the vertex count alone.
 */
#include "render/StaticMesh.h"

#include "render/SurfaceTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int F = BaseMap::CM_FILLED;

using Runs = std::vector<std::pair<int, int>>;

// The cell rows (first, last) that each quad covers, in mesh order.
Runs RowRuns(const Mesh& mesh) {
    Runs runs;
    for (const Quad& q : Quads(mesh)) {
        // Vertex 0 lies on the near edge of the first row and vertex 2 on the far edge of the
        // last, hence the minus one: a quad from z 2 to z 5 gives {2, 4}.
        runs.emplace_back(static_cast<int>(q.v[0].z), static_cast<int>(q.v[2].z) - 1);
    }
    return runs;
}
}  // namespace

class StaticMeshTest : public SurfaceTest {};

TEST_F(StaticMeshTest, SingleCellGivesOneQuadInVertexOrder) {
    SurfaceHost<StaticMesh> host([](StaticMesh& s) { s.Scale = 1; });
    IntGrid grid = UniformBoard(8, 8, BaseMap::CM_EMPTY);
    // The two coordinates differ, so swapping x and y would show: the quad must span x 3 to 4 and
    // z 5 to 6.
    grid(3, 5) = F;
    host.Surface().GenerateMesh(&grid, 8, 8, F);

    const Mesh& mesh = *host.Surface().m;
    EXPECT_EQ(mesh.vertices, (std::vector<Vec3>{{3, 0, 5}, {4, 0, 5}, {3, 0, 6}, {4, 0, 6}}));
    EXPECT_EQ(mesh.normals, std::vector<Vec3>(4, Vec3(0, 1, 0)));
    EXPECT_EQ(mesh.uv, (std::vector<Vec2>{{3, 5}, {4, 5}, {3, 6}, {4, 6}}));
    // The triangles share the edge 1-2 and wind the same way; for both, the cross product of the
    // first two edges points to +y, in line with the normals.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 1, 1, 2, 3}));
}

TEST_F(StaticMeshTest, ColumnRunsMergeButNeverIntoTheLastRow) {
    struct Case {
        std::string name;
        int yM;
        std::vector<int> rows;
        Runs expected;
    };
    // The last row is a quad of its own even when the run above touches it: ten filled rows give
    // 0-8 and 9-9. On a one-row board the only row is also the last.
    const std::vector<Case> cases{
        {"whole column", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 8}, {9, 9}}},
        {"rows 2-4 and 7", 10, {2, 3, 4, 7}, {{2, 4}, {7, 7}}},
        {"last two rows", 10, {8, 9}, {{8, 8}, {9, 9}}},
        {"last row alone", 10, {9}, {{9, 9}}},
        {"one-row board", 1, {0}, {{0, 0}}},
        {"two-row board", 2, {0, 1}, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceHost<StaticMesh> host;
        IntGrid grid = UniformBoard(3, c.yM, BaseMap::CM_EMPTY);
        for (const int y : c.rows) {
            grid(1, y) = F;
        }
        host.Surface().GenerateMesh(&grid, 3, c.yM, F);
        ASSERT_TRUE(IsQuadList(*host.Surface().m));
        EXPECT_EQ(RowRuns(*host.Surface().m), c.expected);
        for (const Quad& q : Quads(*host.Surface().m)) {
            EXPECT_EQ(q.v[0].x, 1);
        }
    }
}

TEST_F(StaticMeshTest, NothingToDrawLeavesAnEmptyMesh) {
    IntGrid noKey = UniformBoard(6, 5, BaseMap::CM_EMPTY);
    noKey(1, 1) = BaseMap::CM_WALL;
    noKey(2, 2) = BaseMap::CM_JUST_FILLED;
    noKey(3, 3) = BaseMap::CM_ENEMY;
    // UniformBoard adds one column and one row, so this grid is 4 x 3, still short of the 6 x 5
    // board asked for below.
    const IntGrid tooSmall = UniformBoard(3, 2, F);
    const IntGrid full = UniformBoard(6, 5, F);
    const std::vector<std::pair<std::string, const IntGrid*>> cases{
        {"no Key cell", &noKey}, {"no grid", nullptr}, {"grid smaller than the board", &tooSmall}};
    for (const auto& [name, grid] : cases) {
        SCOPED_TRACE(name);
        SurfaceHost<StaticMesh> host;
        StaticMesh& surface = host.Surface();
        // A full board is drawn first, so an empty result can only come from the second call
        // clearing the mesh.
        surface.GenerateMesh(&full, 6, 5, F);
        ASSERT_FALSE(IsEmpty(*surface.m));
        const unsigned before = surface.m->version;

        surface.GenerateMesh(grid, 6, 5, F);
        EXPECT_TRUE(IsEmpty(*surface.m));
        EXPECT_NE(surface.m->version, before);  // the renderer must drop what it shows
    }
}

TEST_F(StaticMeshTest, BeginHandsAFreshMeshToTheRendererAtRestingHeight) {
    IntGrid grid = UniformBoard(4, 4, F);
    SurfaceHost<StaticMesh> host([&](StaticMesh& s) {
        BaseMap::BoxHalfH = 0.75f;
        s.MeshUP = 2;
        s.GetTransform().position = {5, 5, 5};
        s.GenerateMesh(&grid, 4, 4, F);  // too early: begin replaces the mesh
    });
    const StaticMesh& surface = host.Surface();
    ASSERT_NE(surface.m, nullptr);
    EXPECT_EQ(host.Object().renderer.mesh, surface.m);
    EXPECT_TRUE(IsEmpty(*surface.m));
    // The height is BoxHalfH times MeshUP, 0.75 * 2 = 1.5; the x and z set before the start are
    // gone.
    EXPECT_EQ(host.Object().transform.position, Vec3(0, 1.5f, 0));

    const unsigned before = surface.m->version;
    host.Surface().GenerateMesh(&grid, 4, 4, F);
    EXPECT_EQ(host.Object().renderer.mesh, surface.m);
    EXPECT_FALSE(IsEmpty(*surface.m));
    EXPECT_NE(surface.m->version, before);
}

// Every Key cell lies under exactly one quad and no other cell under any; quads are maximal column runs
// apart from the last-row split, in column order and then row order, laid out as one quad of the surface.
TEST_F(StaticMeshTest, RandomBoardsAreCoveredOnceByMaximalColumnRuns) {
    // A power of two, so the uv products are exact and can be compared for equality.
    constexpr float kScale = 0.25f;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RandomBoard board = MakeRandomBoard(seed);
        // Seeds divisible by 3 draw another code, which shows that the key is taken from the
        // argument.
        const int key = seed % 3 == 0 ? BaseMap::CM_JUST_FILLED : F;
        SurfaceHost<StaticMesh> host([&](StaticMesh& s) { s.Scale = kScale; });
        host.Surface().GenerateMesh(&board.grid, board.xM, board.yM, key);
        const Mesh& mesh = *host.Surface().m;
        ASSERT_TRUE(IsQuadList(mesh));

        IntGrid covered(board.xM, board.yM);
        // Sorts before every real (column, row) pair, so the first quad passes the order check and
        // touches no earlier run.
        std::pair<int, int> previous{-1, -1};
        int previousEnd = -1;
        for (const Quad& q : Quads(mesh)) {
            const int x = static_cast<int>(q.v[0].x);
            const int ys = static_cast<int>(q.v[0].z);
            const int ye = static_cast<int>(q.v[2].z) - 1;
            ASSERT_EQ(q.v[1], q.v[0] + Vec3(1, 0, 0));
            ASSERT_EQ(q.v[3], q.v[2] + Vec3(1, 0, 0));
            ASSERT_EQ(q.v[2].x, q.v[0].x);
            ASSERT_EQ(q.v[0].y, 0);
            ASSERT_EQ(q.v[2].y, 0);
            ASSERT_LE(ys, ye);
            // Asserted, not just expected, because the loop below uses these rows and this column
            // to index the covered grid.
            ASSERT_TRUE(x >= 0 && x < board.xM && ys >= 0 && ye < board.yM) << x << "," << ys << "-" << ye;
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(q.n[i], Vec3(0, 1, 0));
                EXPECT_EQ(q.uv[i], Vec2(kScale * q.v[i].x, kScale * q.v[i].z));
            }
            EXPECT_EQ(q.order, (std::array<int, 6>{0, 2, 1, 1, 2, 3}));

            EXPECT_LT(previous, std::make_pair(x, ys)) << "quads out of order";
            EXPECT_FALSE(ye == board.yM - 1 && ys < ye) << "run reaches into the last row at x " << x;
            // After a quad over rows 2-4, one starting at row 5 of the same column should have
            // been merged, unless row 5 is the last row.
            const bool touchesPrevious = previous.first == x && previousEnd + 1 == ys;
            EXPECT_FALSE(touchesPrevious && ys != board.yM - 1) << "unmerged run at " << x << "," << ys;
            previous = {x, ys};
            previousEnd = ye;
            for (int y = ys; y <= ye; ++y) {
                ++covered(x, y);
            }
        }
        for (int x = 0; x < board.xM; ++x) {
            for (int y = 0; y < board.yM; ++y) {
                // A count of 2 means overlapping quads, and 0 on a key cell means a hole.
                EXPECT_EQ(covered(x, y), board.grid(x, y) == key ? 1 : 0) << "cell " << x << "," << y;
            }
        }
    }
}
