#include "backend/BoardView.h"
#include "backend/gl/GapFloor.h"
#include "board/BaseMap.h"
#include "platform/Scene.h"

namespace {
using GapFloorTest = BoardView;

// The cells the floor rectangle spans, from its centre and size.
struct CellSpan {
    int x0;
    int x1;
    int y0;
    int y1;
};

CellSpan Span(const Transform& t) {
    return {static_cast<int>(std::lround(t.position.x - t.scale.x / 2)),
            static_cast<int>(std::lround(t.position.x + t.scale.x / 2)),
            static_cast<int>(std::lround(t.position.z - t.scale.y / 2)),
            static_cast<int>(std::lround(t.position.z + t.scale.y / 2))};
}
}  // namespace

// The floor under the gap is drawn where the gap can show, not under the raised ground around it too.
TEST_F(GapFloorTest, TheFloorSpansTheCellsNotFilledAndNothingOnceAllAre) {
    StartLevel(1);
    BaseMap& map = *engine->ActiveScene()->FindComponentWithTag<BaseMap>("MapTag");
    const GameObject& plane = *map.GapPlane.Get();
    IntGrid& grid = *map.Grid;
    for (int x = 0; x < map.MaxX; ++x) {
        for (int y = 0; y < map.MaxY; ++y) {
            grid(x, y) = BaseMap::CM_FILLED;
        }
    }
    EXPECT_FALSE(GapFloor::Over(map, plane.transform));
    grid(5, 7) = BaseMap::CM_EMPTY;
    grid(40, 30) = BaseMap::CM_EMPTY;
    grid(20, 9) = BaseMap::CM_FILLED + 1;  // a cell of the trail or one rising shows the floor as well
    const auto floor = GapFloor::Over(map, plane.transform);
    ASSERT_TRUE(floor);
    const CellSpan span = Span(*floor);
    EXPECT_EQ(span.x0, 5);
    EXPECT_EQ(span.x1, 41);
    EXPECT_EQ(span.y0, 7);
    EXPECT_EQ(span.y1, 31);
    EXPECT_FLOAT_EQ(floor->position.y, plane.transform.position.y);
    EXPECT_EQ(floor->rotation, plane.transform.rotation);
}
