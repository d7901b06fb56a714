/*
 * Builds small scenes of widgets and compares the boxes UiLayout gives them with boxes worked out
 * by hand. Most checks are tables of cases: a scene builder turns the case into widgets,
 * StartScene runs it, and UiLayout::Place works out a widget's box from its containers and the
 * window size. Boxes are in window pixels, with y growing upwards and min at the lower left. The
 * builders hand out pointers into the scene, which are usable after StartScene and as long as the
 * engine lives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "platform/UiLayout.h"

namespace {
struct PlaceCase {
    const char* name;
    // Written as anchor, pivot, offset and size, with an optional fifth pair that adds a share of
    // the container's size. Offset and size are in units that the window's scale turns into
    // pixels.
    UiRect rect;
    Vec2 window;
    Vec2 min;
    Vec2 size;
};

class UiLayoutPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(UiLayoutPlaceTest, PutsTheRectWhereAnchorPivotAndScaleSay) {
    const PlaceCase& c = GetParam();
    // OnWindow makes the whole window the container, and Within places the rect in it, so no scene
    // is needed here.
    const ScreenRect r = UiLayout::Within(c.rect, UiLayout::OnWindow(c.window)).rect;
    EXPECT_FLOAT_EQ(r.min.x, c.min.x);
    EXPECT_FLOAT_EQ(r.min.y, c.min.y);
    EXPECT_FLOAT_EQ(r.size.x, c.size.x);
    EXPECT_FLOAT_EQ(r.size.y, c.size.y);
}

// The expected scales fit the smaller of width / 960 and height / 720. At 2560 x 1440 that is 2:
// the offset of -16 becomes -32 and the height of 40 becomes 80, so the box starts at 1440 - 32 -
// 80 = 1328. At 1024 x 768 it is 1.0667, which turns 220 into 234.67. At 480 x 960 the width
// decides with 0.5, so 96 becomes 48.
INSTANTIATE_TEST_SUITE_P(Layout, UiLayoutPlaceTest,
                         testing::Values(PlaceCase{"CentredAtReferenceSize",
                                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}},
                                                   {1280, 720},
                                                   {590, 340},
                                                   {100, 40}},
                                         PlaceCase{"TopLeftDoubledWindow",
                                                   {{0, 1}, {0, 1}, {24, -16}, {220, 40}},
                                                   {2560, 1440},
                                                   {48, 1440 - 32 - 80},
                                                   {440, 80}},
                                         PlaceCase{"TopRightAtFourThree",
                                                   {{1, 1}, {1, 1}, {-24, -60}, {220, 40}},
                                                   {1024, 768},
                                                   {1024 - 25.6f - 234.666667f, 768 - 64 - 42.666667f},
                                                   {234.666667f, 42.666667f}},
                                         PlaceCase{"PortraitScalesByWidth",
                                                   {{0.5f, 0}, {0.5f, 0}, {0, 0}, {96, 96}},
                                                   {480, 960},
                                                   {240 - 24, 0},
                                                   {48, 48}}),
                         [](const testing::TestParamInfo<PlaceCase>& test) { return test.param.name; });

TEST(UiLayoutTest, PressesTheTopmostActiveButtonOrToggleOnly) {
    Engine engine;
    engine.RegisterScene("S", [](Scene& scene) {
        auto& label = scene.CreateObject("Label").AddComponent<Text>();
        label.layer = 9;  // text over a button does not take the press
        // Keeps its default layer, so High has to win by its layer of 2.
        auto& low = scene.CreateObject("Low").AddComponent<Button>();
        auto& high = scene.CreateObject("High").AddComponent<Button>();
        high.layer = 2;
        auto& hidden = scene.CreateObject("Hidden").AddComponent<Button>();
        // Lies above High, so the test would find this button if inactive ones were not passed
        // over.
        hidden.layer = 5;
        hidden.Object().SetActive(false);
        for (Widget* w : std::initializer_list<Widget*>{&label, &low, &high, &hidden}) {
            // All four share one box, x 540..740 and y 310..410 in this window, so only kind,
            // layer and active state can decide the press at its middle.
            w->rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
        }
    });
    ASSERT_TRUE(engine.StartScene("S"));
    const Scene& scene = *engine.ActiveScene();
    const Vec2 window{1280, 720};
    Widget* hit = UiLayout::PressableAt(scene, {640, 360}, window);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Object().name, "High");
    // The point (10, 10) is outside that box, and a miss gives null.
    EXPECT_EQ(UiLayout::PressableAt(scene, {10, 10}, window), nullptr);
}
}  // namespace

namespace {
// A child laid out in a parent's box: the parent is a plain widget or a UiBox that scales its contents
// or shrinks to fit.
struct ChainCase {
    const char* name;
    UiRect parent;
    // Scales the offsets and sizes of what the box holds, while the box itself keeps its own size.
    float contentScale;
    // Lets a box that is larger than the window be scaled down, contents included, until it fits.
    bool shrinkToFit;
    UiRect child;
    Vec2 window;
    Vec2 min;
    Vec2 size;
    // Has a default so that the cases without touch sizing can leave it out; the last four set it.
    bool touchSized = false;
};

class UiLayoutChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(UiLayoutChainTest, PlacesTheChildInItsContainersBox) {
    const ChainCase& c = GetParam();
    Engine engine;
    // Filled in by the builder below, which captures it by reference and runs inside StartScene.
    Widget* child = nullptr;
    engine.RegisterScene("S", [&](Scene& scene) {
        GameObject& holder = scene.CreateObject("Holder");
        UiBox& box = holder.AddComponent<UiBox>();
        box.rect = c.parent;
        box.contentScale = c.contentScale;
        box.shrinkToFit = c.shrinkToFit;
        box.touchSized = c.touchSized;
        GameObject& between = scene.CreateObject("NoWidget");  // passed through on the way up
        between.SetParent(&holder);
        GameObject& o = scene.CreateObject("Child");
        o.SetParent(&between);
        child = &o.AddComponent<Image>();
        child->rect = c.child;
    });
    ASSERT_TRUE(engine.StartScene("S"));
    const ScreenRect r = UiLayout::Place(*child, c.window);
    // A small tolerance is used, as several scales are fractions that floats cannot hold exactly,
    // such as 390 / 1200.
    EXPECT_NEAR(r.min.x, c.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, c.size.y, 1e-3f);
}

// A box of w by h whose middle lies x to the right of its container's middle.
constexpr UiRect Centred(float x, float w, float h) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {w, h}};
}
// Has no size of its own and takes the whole of its container's through the last pair, so a child
// with this rect reports its parent's box.
constexpr UiRect kFill{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}};
constexpr UiRect kTopRight{{1, 1}, {1, 1}, {-20, -20}, {200, 100}};  // x 1060..1260, y 600..700 at 720p
// Sits 10 in from the left and the bottom, so its position shows directly where the container's
// lower left corner is.
constexpr UiRect kBottomLeftCorner{{0, 0}, {0, 0}, {10, 10}, {40, 20}};

// The first case puts the child at 1060 + 10 = 1070 and 600 + 10 = 610. With a content scale of
// 0.5 the offset of 100 becomes 50 and the width of 40 becomes 20, so the left edge is 640 + 50 -
// 10. The 1200-wide box at 720 x 1280 would be 900 wide and shrinks to 720 x 120. Touch sizing
// turns 400 into 400 * 44 / 64 = 275; for 1200 that gives 825, which is cut to 390 and takes the
// height to 200 * 390 / 1200 = 65.
INSTANTIATE_TEST_SUITE_P(
    Layout, UiLayoutChainTest,
    testing::Values(ChainCase{"AnchoredToTheParentsCorner",
                              kTopRight,
                              1,
                              false,
                              kBottomLeftCorner,
                              {1280, 720},
                              {1070, 610},
                              {40, 20}},
                    ChainCase{"ParentAndChildScaleWithTheWindow",
                              kTopRight,
                              1,
                              false,
                              kBottomLeftCorner,
                              {2560, 1440},
                              {2140, 1220},
                              {80, 40}},
                    ChainCase{"FillSpansTheParentLessAMargin",
                              kTopRight,
                              1,
                              false,
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 0}, {1, 1}},
                              {1280, 720},
                              {1080, 600},
                              {160, 100}},
                    ChainCase{"ContentScaleShrinksAboutThePivot",
                              Centred(0, 400, 200),
                              0.5f,
                              false,
                              Centred(100, 40, 20),
                              {1280, 720},
                              {640 + 50 - 10, 355},
                              {20, 10}},
                    ChainCase{"TooWideABoxShrinksToFitTheWindow",
                              Centred(0, 1200, 200),
                              1,
                              true,
                              kFill,
                              {720, 1280},
                              {0, 640 - 60},
                              {720, 120}},
                    ChainCase{"ABoxThatFitsKeepsItsSize",
                              Centred(0, 400, 200),
                              1,
                              true,
                              kFill,
                              {1280, 720},
                              {440, 260},
                              {400, 200}},
                    // A phone's root scale is 390 / 960; a touch-sized box lays out at 44 / 64 instead.
                    ChainCase{"APhoneGrowsATouchSizedCard",
                              Centred(0, 400, 200),
                              1,
                              true,
                              kFill,
                              {390, 844},
                              {195 - 137.5f, 422 - 68.75f},
                              {275, 137.5f},
                              true},
                    ChainCase{"AGrownCardStopsWhereItFits",
                              Centred(0, 1200, 200),
                              1,
                              true,
                              kFill,
                              {390, 844},
                              {0, 422 - 32.5f},
                              {390, 65},
                              true},
                    ChainCase{"AGrownFillKeepsTheWindowsSizeAndGivesItsContentsMore",
                              kFill,
                              1,
                              false,
                              kBottomLeftCorner,
                              {390, 844},
                              {6.875f, 6.875f},
                              {27.5f, 13.75f},
                              true},
                    ChainCase{"ALargeWindowKeepsItsOwnScale",
                              Centred(0, 400, 200),
                              1,
                              true,
                              kFill,
                              {1280, 720},
                              {440, 260},
                              {400, 200},
                              true}),
    [](const testing::TestParamInfo<ChainCase>& named) { return named.param.name; });
}  // namespace

namespace {
TEST(UiLayoutTest, TheTouchScaleKeepsTheSmallestControlAtAThumbsWidthInCssPixels) {
    // The scale at which a control of kTouchTarget units is kTouchPixels wide on the screen.
    const float floor = UiLayout::kTouchPixels / UiLayout::kTouchTarget;
    EXPECT_FLOAT_EQ(UiLayout::TouchScale({360, 640}), floor);
    EXPECT_FLOAT_EQ(UiLayout::TouchScale({844, 390}), floor);
    // Below a width of 360 the scale falls in proportion, here to 8/9 of the floor, so a layout
    // that fits 360 also fits 320.
    EXPECT_FLOAT_EQ(UiLayout::TouchScale({320, 480}), floor * 320 / 360);  // still fits the smallest
    UiLayout::SetPixelRatio(3);
    // At a pixel ratio of 3 this window is 390 x 844 CSS pixels, so the floor applies and is
    // multiplied by 3 to give window pixels.
    EXPECT_FLOAT_EQ(UiLayout::TouchScale({1170, 2532}), 3 * floor);
    // The ratio is shared state that outlives this test. Left at 3, it would change the
    // touch-sized results of tests that run later in the same process.
    UiLayout::SetPixelRatio(1);
}

// Three 300-wide items hang from a flow's top, at its left, its right and its middle, over a face that
// spans the flow: one line where there is room, more where an item would crowd one already on its line.
struct FlowCase {
    const char* name;
    float width;
    bool leftShown;
    // A line of -1 stands for the hidden item, whose place is not checked.
    std::vector<int> lines;  // of the left, right and middle items, counted from the top
    float height;
};

class UiFlowTest : public testing::TestWithParam<FlowCase> {};

TEST_P(UiFlowTest, ItemsCrowdingTheLineStartTheNextAndTheFlowIsAsHighAsItsLines) {
    const FlowCase& c = GetParam();
    Engine engine;
    std::vector<const Widget*> items;
    const Widget* face = nullptr;
    engine.RegisterScene("S", [&](Scene& scene) {
        GameObject& root = scene.CreateObject("Flow");
        UiFlow& flow = root.AddComponent<UiFlow>();
        // Hangs from the middle of the window's top edge. The height of 100 is just a start: the
        // expected height follows from the number of lines.
        flow.rect = {{0.5f, 1}, {0.5f, 1}, {0, 0}, {c.width, 100}};
        flow.lineHeight = 100;
        flow.gap = 10;
        // The order matters, since items are given lines in the order they were added: left,
        // right, then middle.
        for (const float anchor : {0.0f, 1.0f, 0.5f}) {
            GameObject& item = scene.CreateObject("Item");
            item.SetParent(&root);
            UiBox& box = item.AddComponent<UiBox>();
            box.rect = {{anchor, 1}, {anchor, 1}, {0, 0}, {300, 80}};
            items.push_back(&box);
        }
        // Done after all three are added, so the indices still match the case's lines when the
        // left item is hidden.
        items[0]->Object().SetActive(c.leftShown);
        GameObject& faceObject = scene.CreateObject("Face");
        faceObject.SetParent(&root);
        Image& image = faceObject.AddComponent<Image>();
        // The face stretches with the flow, so its box shows the flow's computed height. It must
        // not take a line itself, or the expected heights would be too small.
        image.rect = kFill;
        face = &image;
    });
    ASSERT_TRUE(engine.StartScene("S"));
    const Vec2 window{1280, 720};
    for (size_t i = 0; i < items.size(); ++i) {
        if (c.lines[i] >= 0) {
            const ScreenRect r = UiLayout::Place(*items[i], window);
            // Compares top edges: an item hangs from the top of its line, and lines are 100 high
            // counting down from 720.
            EXPECT_FLOAT_EQ(r.min.y + r.size.y, 720 - 100.0f * static_cast<float>(c.lines[i])) << i;
        }
    }
    const ScreenRect all = UiLayout::Place(*face, window);
    EXPECT_FLOAT_EQ(all.size.y, c.height);
    // The top edge stays at the window's top, so added lines make the flow grow downwards.
    EXPECT_FLOAT_EQ(all.min.y + all.size.y, 720);
}

INSTANTIATE_TEST_SUITE_P(Layout, UiFlowTest,
                         testing::Values(FlowCase{"WideEnoughForOneLine", 1000, true, {0, 0, 0}, 100},
                                         FlowCase{
                                             "TheMiddleStacksUnderTheCorners", 800, true, {0, 0, 1}, 200},
                                         FlowCase{"EachOnALineOfItsOwn", 500, true, {0, 1, 2}, 300},
                                         FlowCase{"AHiddenItemTakesNoLine", 500, false, {-1, 0, 1}, 200}),
                         [](const testing::TestParamInfo<FlowCase>& named) { return named.param.name; });
// Three 300-wide items of a packed flow stand side by side, 10 apart, as many on a line as it holds, each
// line centred; the flow spans its container up to 1000 wide, and keeps to 320 while its lines fit the
// container's height.
struct PackedCase {
    const char* name;
    float width;   // of the flow's container
    float height;  // of the flow's container
    std::vector<int> lines;
    // Left edges in window pixels, in the order the items were added.
    std::vector<float> lefts;
};

class PackedFlowTest : public testing::TestWithParam<PackedCase> {};

TEST_P(PackedFlowTest, ItemsStandSideBySideAsManyAsALineHoldsAndTheFlowWidensOnlyWhereItIsTooHigh) {
    const PackedCase& c = GetParam();
    Engine engine;
    std::vector<const Widget*> items;
    engine.RegisterScene("S", [&](Scene& scene) {
        GameObject& container = scene.CreateObject("Container");
        // Hangs from the window's top, so changing its height moves just the bottom edge and the
        // expected tops stay comparable between cases.
        container.AddComponent<UiBox>().rect = {{0.5f, 1}, {0.5f, 1}, {0, 0}, {c.width, c.height}};
        GameObject& root = scene.CreateObject("Flow");
        root.SetParent(&container);
        UiFlow& flow = root.AddComponent<UiFlow>();
        // Spans the container's width through the last pair; maxWidth and slimWidth then limit
        // that.
        flow.rect = {{0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {1, 0}};
        flow.lineHeight = 100;
        flow.gap = 10;
        flow.packed = true;
        flow.maxWidth = 1000;
        // Room for one 300-wide item on a line, since two need 610. The flow keeps this width as
        // long as the resulting lines fit the container's height.
        flow.slimWidth = 320;
        for (int i = 0; i < 3; ++i) {
            GameObject& item = scene.CreateObject("Item");
            item.SetParent(&root);
            UiBox& box = item.AddComponent<UiBox>();
            // All three have the same centred rect, so their different places can come only from
            // the packing.
            box.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80}};
            items.push_back(&box);
        }
    });
    ASSERT_TRUE(engine.StartScene("S"));
    const Vec2 window{1280, 720};
    for (size_t i = 0; i < items.size(); ++i) {
        const ScreenRect r = UiLayout::Place(*items[i], window);
        EXPECT_FLOAT_EQ(r.min.x, c.lefts[i]) << i;
        EXPECT_FLOAT_EQ(r.min.y + r.size.y, 710 - 100.0f * static_cast<float>(c.lines[i])) << i;
        EXPECT_FLOAT_EQ(r.size.x, 300) << i;
    }
}

// In the high container the slim flow has three lines, 300 high, which fit into 720; a lone item
// starts at 640 - 150 = 490. In 250 they do not fit, so the flow widens to 1000 and holds all
// three: 3 * 300 + 2 * 10 = 920, starting at 640 - 460 = 180. A container of 700 has room for two,
// 610 wide from 335, and the third is centred on the next line.
INSTANTIATE_TEST_SUITE_P(
    Layout, PackedFlowTest,
    testing::Values(PackedCase{"HighEnoughForOneColumn", 1280, 720, {0, 1, 2}, {490, 490, 490}},
                    PackedCase{"TooLowWidensToItsWidest", 1280, 250, {0, 0, 0}, {180, 490, 800}},
                    PackedCase{"TooLowAndNarrowFillsItsContainer", 700, 250, {0, 0, 1}, {335, 645, 490}}),
    [](const testing::TestParamInfo<PackedCase>& named) { return named.param.name; });
}  // namespace

namespace {
// A card 300 high that spans the window up to `maxWidth`, holding a line of text above a row of two
// 300-wide buttons, one below it and a face that spans them all. Where the card is too narrow for the
// row, the row stacks, the card grows by the line and the rest moves clear of it.
struct StackCase {
    const char* name;
    // Both cases stay below the window's 1280, so the limit itself is the width to expect.
    float maxWidth;
    int lines;
};

class StackingRowTest : public testing::TestWithParam<StackCase> {};

TEST_P(StackingRowTest, ACardFollowsItsWidthLimitAndGrowsByTheLinesItsRowStacksInto) {
    const StackCase& c = GetParam();
    Engine engine;
    const Widget* card = nullptr;
    const Widget* above = nullptr;
    const Widget* below = nullptr;
    const Widget* face = nullptr;
    const Widget* right = nullptr;
    engine.RegisterScene("S", [&](Scene& scene) {
        GameObject& root = scene.CreateObject("Card");
        UiBox& box = root.AddComponent<UiBox>();
        box.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 300}, {1, 0}};
        box.maxWidth = c.maxWidth;
        card = &box;
        // Adds an image with the given rect below a parent and returns it, so that the test can
        // later ask for its box.
        const auto child = [&](GameObject& parent, const UiRect& rect) -> const Widget* {
            GameObject& o = scene.CreateObject("Child");
            o.SetParent(&parent);
            Image& image = o.AddComponent<Image>();
            image.rect = rect;
            return &image;
        };
        above = child(root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 40}});
        below = child(root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -130}, {100, 40}});
        // Has a fixed height of 300 instead of a stretched one, so it covers a grown card only if
        // the layout adds the extra lines to it as well.
        face = child(root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 300}, {1, 0}});
        GameObject& row = scene.CreateObject("Row");
        row.SetParent(&root);
        UiFlow& flow = row.AddComponent<UiFlow>();
        flow.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {0, 100}, {1, 0}};
        flow.lineHeight = 100;
        // Tells the card which of its children may stack; the card's growth comes from that row's
        // number of lines.
        box.stackingRow = &row;
        for (const float along : {0.0f, 1.0f}) {
            GameObject& item = scene.CreateObject("Item");
            item.SetParent(&row);
            item.AddComponent<UiBox>().rect = {{along, 0.5f}, {along, 0.5f}, {0, 0}, {300, 80}};
            // Overwritten in the second round, so it ends up as the child that fills the right
            // button.
            right = child(item, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}});
        }
    });
    ASSERT_TRUE(engine.StartScene("S"));
    const Vec2 window{1280, 720};
    // The height the card gains: nothing for one line, 100 for two.
    const float extra = 100.0f * static_cast<float>(c.lines - 1);
    const ScreenRect box = UiLayout::Place(*card, window);
    EXPECT_FLOAT_EQ(box.size.x, c.maxWidth);
    EXPECT_FLOAT_EQ(box.size.y, 300 + extra);
    // The text's middle is 100 above the card's and it is 40 high, so its lower edge is at 360 +
    // 80. The card grows by half the extra on either side, which moves the text up by that half.
    EXPECT_FLOAT_EQ(UiLayout::Place(*above, window).min.y, 360 + 80 + extra / 2);
    // Here the lower edge starts at 360 - 130 - 20, and the other half of the growth pushes it
    // down.
    EXPECT_FLOAT_EQ(UiLayout::Place(*below, window).min.y, 360 - 150 - extra / 2);
    EXPECT_FLOAT_EQ(UiLayout::Place(*face, window).size.y, 300 + extra);
    // The right button: on the row's first line, or alone on its second.
    const ScreenRect r = UiLayout::Place(*right, window);
    // With one line the middle is the row's own, 360 - 50 = 310. With two, the first line's middle
    // rises by 50 to 360 and the second lies 100 below it, at 260.
    EXPECT_FLOAT_EQ(r.min.y + r.size.y / 2, 360 - 50 + extra / 2 - 100.0f * static_cast<float>(c.lines - 1));
}

// At 1000 the buttons stand at 0..300 and 700..1000 and share a line. At 500 they would cover
// 0..300 and 200..500, so the right one moves to a second line and the card becomes 400 high.
INSTANTIATE_TEST_SUITE_P(Layout, StackingRowTest,
                         testing::Values(StackCase{"WideEnoughForTheRow", 1000, 1},
                                         StackCase{"TooNarrowForTheRow", 500, 2}),
                         [](const testing::TestParamInfo<StackCase>& named) { return named.param.name; });
}  // namespace
