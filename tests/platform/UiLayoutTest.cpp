#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"

#include <gtest/gtest.h>

namespace {
struct PlaceCase {
    const char* name;
    UiRect rect;
    Vec2 window;
    Vec2 min;
    Vec2 size;
};

class UiLayoutPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(UiLayoutPlaceTest, PutsTheRectWhereAnchorPivotAndScaleSay) {
    const PlaceCase& c = GetParam();
    const ScreenRect r = UiLayout::Place(c.rect, c.window);
    EXPECT_FLOAT_EQ(r.min.x, c.min.x);
    EXPECT_FLOAT_EQ(r.min.y, c.min.y);
    EXPECT_FLOAT_EQ(r.size.x, c.size.x);
    EXPECT_FLOAT_EQ(r.size.y, c.size.y);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, UiLayoutPlaceTest,
    testing::Values(
        PlaceCase{"CentredAtReferenceSize", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}}, {1280, 720},
                  {590, 340}, {100, 40}},
        PlaceCase{"TopLeftDoubledWindow", {{0, 1}, {0, 1}, {24, -16}, {220, 40}}, {2560, 1440},
                  {48, 1440 - 32 - 80}, {440, 80}},
        PlaceCase{"TopRightAtFourThree", {{1, 1}, {1, 1}, {-24, -60}, {220, 40}}, {1024, 768},
                  {1024 - 25.6f - 234.666667f, 768 - 64 - 42.666667f}, {234.666667f, 42.666667f}},
        PlaceCase{"PortraitScalesByWidth", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {96, 96}}, {480, 960},
                  {240 - 24, 0}, {48, 48}}),
    [](const testing::TestParamInfo<PlaceCase>& test) { return test.param.name; });

TEST(UiLayoutTest, PressesTheTopmostActiveButtonOrToggleOnly) {
    Engine engine;
    engine.RegisterScene("S", [](Scene& scene) {
        auto& label = scene.CreateObject("Label").AddComponent<Text>();
        label.layer = 9;  // text over a button does not take the press
        auto& low = scene.CreateObject("Low").AddComponent<Button>();
        auto& high = scene.CreateObject("High").AddComponent<Button>();
        high.layer = 2;
        auto& hidden = scene.CreateObject("Hidden").AddComponent<Button>();
        hidden.layer = 5;
        hidden.Object().SetActive(false);
        for (Widget* w : std::initializer_list<Widget*>{&label, &low, &high, &hidden}) {
            w->rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
        }
    });
    ASSERT_TRUE(engine.StartScene("S"));
    const Scene& scene = *engine.ActiveScene();
    const Vec2 window{1280, 720};
    Widget* hit = UiLayout::PressableAt(scene, {640, 360}, window);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Object().name, "High");
    EXPECT_EQ(UiLayout::PressableAt(scene, {10, 10}, window), nullptr);
}
}  // namespace
