#include "backend/gl/ViewProjection.h"
#include "backend/BoardView.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
Transform LookingAlongZ() {
    Transform t;
    t.position = {0, 0, -10};
    return t;
}

using BoardViewTest = BoardView;
}  // namespace

TEST(ViewProjection, PlusXIsRightAndUpIsUpWhenLookingAlongZ) {
    const ViewProjection view(LookingAlongZ(), 1280, 720);
    const auto centre = view.ToPixels({0, 0, 0});
    const auto right = view.ToPixels({1, 0, 0});
    const auto up = view.ToPixels({0, 1, 0});
    ASSERT_TRUE(centre && right && up);
    EXPECT_NEAR(centre->x, 640, 0.5f);
    EXPECT_NEAR(centre->y, 360, 0.5f);
    EXPECT_GT(right->x, centre->x + 10);
    EXPECT_NEAR(right->y, centre->y, 0.5f);
    EXPECT_GT(up->y, centre->y + 10);  // window pixels grow upward
    EXPECT_FALSE(view.ToPixels({0, 0, -20}));  // behind the camera
}

TEST(ViewProjection, NarrowWindowsWidenTheVerticalAngleToKeepTheWidth) {
    EXPECT_FLOAT_EQ(ViewProjection::VerticalFovDeg(16.0f / 9.0f), ViewProjection::kVerticalFovDeg);
    EXPECT_FLOAT_EQ(ViewProjection::VerticalFovDeg(21.0f / 9.0f), ViewProjection::kVerticalFovDeg);
    EXPECT_GT(ViewProjection::VerticalFovDeg(4.0f / 3.0f), ViewProjection::kVerticalFovDeg + 10);
    // What a 4:3 window shows across at its middle matches the 16:9 one.
    const ViewProjection wide(LookingAlongZ(), 1600, 900);
    const ViewProjection square(LookingAlongZ(), 1200, 900);
    EXPECT_NEAR(wide.ToPixels({4, 0, 0})->x / 1600, square.ToPixels({4, 0, 0})->x / 1200, 0.002f);
}

TEST_F(BoardViewTest, TheWholeBoardShowsAtTheCuttersBirthIn16By9And4By3) {
    StartLevel(1);
    for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}}) {
        const ViewProjection view(Camera().transform, w, h);
        for (const float x : {0.0f, 64.0f}) {
            for (const float z : {0.0f, 48.0f}) {
                for (const float y : {0.0f, 2.0f}) {
                    const auto p = view.ToPixels({x, y, z});
                    ASSERT_TRUE(p);
                    EXPECT_GE(p->x, 0) << w << "x" << h << " corner " << x << "," << z;
                    EXPECT_LE(p->x, static_cast<float>(w)) << w << "x" << h << " corner " << x << "," << z;
                    EXPECT_GE(p->y, 0) << w << "x" << h << " corner " << x << "," << z;
                    EXPECT_LE(p->y, static_cast<float>(h)) << w << "x" << h << " corner " << x << "," << z;
                }
            }
        }
    }
}

TEST_F(BoardViewTest, TheSkyIsDrawnOnlyWhereTheViewReachesPastTheLand) {
    StartLevel(1);
    EXPECT_FALSE(ViewProjection(Camera().transform, 1280, 720).SeesPast({32, 0, 24}, 200));
    Transform level = Camera().transform;
    level.rotation = Quat::Identity();  // looking at the horizon
    EXPECT_TRUE(ViewProjection(level, 1280, 720).SeesPast({32, 0, 24}, 200));
    EXPECT_TRUE(ViewProjection(Camera().transform, 1280, 720).SeesPast({32, 0, 24}, 20));
}
