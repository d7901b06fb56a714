/*
 * Checks the questions the board answers about a point or a cell: which cell lies under the
 * cutter, whether the cutter may stop there, and whether a trail may enter a cell. Squares are
 * closed, so a point on a shared edge belongs to both neighbours, and the tests pin down which one
 * wins. Slow scans over the whole board serve as the reference, and the board's direct answers are
 * compared with them on random points. The last tests cover creating the grids and copying the
 * board into two of them.
 */
#include "support/BoardFixture.h"

#include "platform/Random.h"

#include <cmath>
#include <tuple>

namespace {
constexpr int E = BaseMap::CM_EMPTY;

// Whether (px, pz) lies in the closed square of cell (x, y).
bool InCell(int x, int y, float px, float pz) {
    const float left = static_cast<float>(x);
    const float bottom = static_cast<float>(y);
    return BaseMap::PointInsideSquare(left, left + 1, bottom, bottom + 1, px, pz);
}

// The cell scan as the board first describes it: x outer, y inner, closed squares.
Cell ScanCellUnder(const BaseMap& map, float px, float pz) {
    // The scan order settles shared edges: the point (5, 3) lies in the squares (4, 2), (4, 3),
    // (5, 2) and (5, 3), and the first one met, (4, 2), is returned.
    for (int x = 0; x < map.MaxX; ++x) {
        for (int y = 0; y < map.MaxY; ++y) {
            if (InCell(x, y, px, pz)) {
                return {x, y};
            }
        }
    }
    // A point outside the board gives the same answer as one in the corner cell, so the result
    // alone cannot tell the two apart.
    return {0, 0};
}

bool ScanCanStop(const BaseMap& map, float px, float pz) {
    for (int x = 0; x < map.MaxX; ++x) {
        for (int y = 0; y < map.MaxY; ++y) {
            // One touching non-empty square is enough, even when ScanCellUnder names another: at x
            // = 7 that gives column 6, while a filled cell in column 7 still lets the cutter stop.
            if ((*map.Grid)(x, y) != E && InCell(x, y, px, pz)) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

class GridQueriesTest : public BoardFixture {
protected:
    void PlaceCutter(float x, float z) { Cutter().GetTransform().position = {x, 3, z}; }
};

TEST_F(GridQueriesTest, CellPointsAreCornerAndCentre) {
    EXPECT_EQ(BaseMap::GetPositionCorr(0, 0), Vec3(0.5f, 1, 0.5f));
    EXPECT_EQ(BaseMap::GetPosition(0, 0), Vec3(0, 0, 0));
    EXPECT_EQ(BaseMap::GetPositionCorr(63, 47), Vec3(63.5f, 1, 47.5f));
}

TEST_F(GridQueriesTest, OuterRingAndFilledCellsNeverTakeATrail) {
    std::vector<int> codes(kW * kH, 0);  // all empty, the ring included
    Put(codes, 10, 10, 1);
    Start(codes);
    // The ring is refused by position, since its cells are empty here; (1, 1) and (62, 46) are the
    // outermost corners allowed. Indices past the board must be refused too.
    const std::vector<std::tuple<int, int, bool>> cases{
        {0, 5, false},  {63, 5, false}, {5, 0, false},  {5, 47, false}, {1, 1, true},  {62, 46, true},
        {10, 10, false}, {11, 10, true}, {-1, 5, false}, {64, 5, false}, {5, 48, false}, {5, -3, false},
    };
    for (const auto& [x, y, expected] : cases) {
        EXPECT_EQ(Map().IsPossibleToMove(x, y), expected) << x << "," << y;
    }
}

TEST_F(GridQueriesTest, CellUnderTheCutterTakesTheLowerIndexOnSharedEdges) {
    Start(StripLevel());
    const std::vector<std::tuple<float, float, Cell>> cases{
        {5.0f, 3.0f, {4, 2}},   {5.5f, 3.5f, {5, 3}}, {0.0f, 0.0f, {0, 0}},    {64.0f, 48.0f, {63, 47}},
        {-0.01f, 5.0f, {0, 0}}, {30.5f, 48.01f, {0, 0}}, {63.99f, 0.5f, {63, 0}},
    };
    for (const auto& [x, z, cell] : cases) {
        PlaceCutter(x, z);
        EXPECT_EQ(Map().GetPlayerCurrentXY(), cell) << x << "," << z;
    }
}

TEST_F(GridQueriesTest, StandingOnTheEdgeOfGroundCountsAsGround) {
    std::vector<int> codes = StripLevel();
    Put(codes, 7, 20, 1);
    Start(codes);
    PlaceCutter(7.0f, 20.5f);
    EXPECT_TRUE(Map().CanPlayerStop());
    PlaceCutter(6.5f, 20.5f);
    EXPECT_FALSE(Map().CanPlayerStop());
    PlaceCutter(8.0f, 21.0f);  // the far corner of the filled cell
    EXPECT_TRUE(Map().CanPlayerStop());
}

TEST_F(GridQueriesTest, DirectQueriesAgreeWithTheFullScan) {
    std::vector<int> codes = StripLevel();
    Random::Seed(7);
    for (int i = 0; i < 400; ++i) {
        Put(codes, Random::Range(3, 61), Random::Range(3, 45), 1);
    }
    Start(codes);
    Random::Seed(11);
    for (int i = 0; i < 4000; ++i) {
        // Whole and half numbers hit edges and corners often; the range reaches past the board.
        const float x = static_cast<float>(Random::Range(-4, 138)) * 0.5f;
        const float z = i % 3 == 0 ? Random::Range(-1.0f, 49.0f) : static_cast<float>(Random::Range(-4, 106)) * 0.5f;
        PlaceCutter(x, z);
        ASSERT_EQ(Map().GetPlayerCurrentXY(), ScanCellUnder(Map(), x, z)) << x << "," << z;
        ASSERT_EQ(Map().CanPlayerStop(), ScanCanStop(Map(), x, z)) << x << "," << z;
    }
    // Ordered comparisons with NaN are false, so no square holds this point, and the direct
    // queries must agree.
    PlaceCutter(std::nanf(""), 5);
    EXPECT_EQ(Map().GetPlayerCurrentXY(), Cell(0, 0));
    EXPECT_FALSE(Map().CanPlayerStop());
}

TEST_F(GridQueriesTest, QueriesBeforeTheGridExistAnswerNothing) {
    BaseMap map;
    EXPECT_EQ(map.GetPlayerCurrentXY(), Cell(0, 0));
    EXPECT_FALSE(map.CanPlayerStop());
    EXPECT_FALSE(map.IsPossibleToMove(5, 5));
}

TEST_F(GridQueriesTest, CreateGridMakesFiveEmptyGridsWithTheOutsideRowAndColumn) {
    Start(StripLevel());
    BaseMap& map = Map();
    // The loaded board already has filled cells, so empty grids here can only come from this call.
    map.CreateGrid();
    EXPECT_TRUE(map.Enemys.empty());
    for (const IntGrid* grid : {map.Grid.get(), map.GridForStatic.get(), map.CopyGrid.get(), map.TmpGrid.get(),
                                map.FillGrid.get()}) {
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->Width(), kW + 1);
        EXPECT_EQ(grid->Height(), kH + 1);
        EXPECT_EQ(std::count(grid->Cells().begin(), grid->Cells().end(), E), (kW + 1) * (kH + 1));
    }
}

TEST_F(GridQueriesTest, InitGridsSnapshotsTheBoardIntoStaticAndFillGrids) {
    Start(StripLevel());
    BaseMap& map = Map();
    // Changing a cell after the load makes a copy left over from loading fail the comparisons
    // below.
    map.SetFilled(20, 20);
    map.InitGrids();
    EXPECT_EQ((*map.GridForStatic)(20, 20), BaseMap::CM_FILLED);
    EXPECT_EQ((*map.FillGrid)(20, 20), BaseMap::CM_FILLED);
    EXPECT_EQ(*map.GridForStatic, *map.Grid);
    EXPECT_EQ(*map.FillGrid, *map.Grid);
}
