/*
 * Builds the board's HUD in an engine with a single scene and checks its handles, text sizes,
 * layout and press target. Each test runs once for either value of the flag passed to
 * BoardHud::Build. The fixture keeps the handles that Build returns, and the tests compare them
 * with objects found by walking the active scene. Rectangles come from UiLayout::Place for a
 * window size given by the test, so no frame has to be stepped.
 */
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"
#include "scenes/BoardHud.h"
#include "support/ComponentOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Both left plates: a shipped level's caption and number, and a player's own level's title.
class BoardHudTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine.RegisterScene("Hud", [this](Scene& scene) { hud = BoardHud::Build(scene, GetParam()); });
        // The scene callback fills hud while the scene starts. A fatal failure here makes
        // GoogleTest skip the test body, which uses hud and the active scene unchecked.
        ASSERT_TRUE(engine.StartScene("Hud"));
    }
    const Scene& HudScene() const { return *engine.ActiveScene(); }
    // Matches the end of the name, so "Plate" finds every plate whatever its prefix. The pointers
    // are borrowed from the scene.
    std::vector<const GameObject*> Named(const std::string& suffix) const {
        std::vector<const GameObject*> found;
        for (const auto& o : HudScene().Objects()) {
            if (o->name.ends_with(suffix)) {
                found.push_back(o.get());
            }
        }
        return found;
    }

    Engine engine;
    BoardHud hud;
};

TEST_P(BoardHudTest, HandsOutTheLabelsBarAndPauseButtonByTheirNames) {
    const std::vector<std::pair<const char*, const Component*>> expected{
        {"LevelLabel", hud.level}, {"TimeLabel", hud.time},       {"LivesLabel", hud.lives},
        {"ScoreLabel", hud.score}, {"RewardStatus", hud.reward}, {"Message", hud.message},
        {"ProgressBar", hud.progress}, {"PauseButton", hud.pause}};
    for (const auto& [name, component] : expected) {
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->Object().name, name);
    }
    EXPECT_EQ(hud.progress->fillAmount, 0);
    EXPECT_TRUE(hud.pause->onClick.empty());  // the pause panel brings the action
}

TEST_P(BoardHudTest, EveryTextIsReadableAtSevenTwentyP) {
    for (const auto& o : HudScene().Objects()) {
        if (const Text* text = o->GetComponent<Text>()) {
            EXPECT_GE(text->fontSize, 24) << o->name;
        }
    }
}

TEST_P(BoardHudTest, PlatesStayApartAndInsideTheWindowFromFourThreeToWide) {
    for (const Vec2 window : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2560, 1080}}) {
        std::vector<ScreenRect> plates;
        for (const GameObject* o : Named("Plate")) {
            plates.push_back(UiLayout::Place(ComponentOf<Image>(*o), window));
        }
        // The pause button is not found by the suffix and is added by hand, making three plates
        // and one button. The count below also keeps the loops from passing on an empty list.
        plates.push_back(UiLayout::Place(*hud.pause, window));
        ASSERT_EQ(plates.size(), 4u);
        for (size_t i = 0; i < plates.size(); ++i) {
            const ScreenRect& a = plates[i];
            EXPECT_GE(a.min.x, 0);
            EXPECT_LE(a.min.x + a.size.x, window.x);
            EXPECT_LE(a.min.y + a.size.y, window.y);
            for (size_t j = i + 1; j < plates.size(); ++j) {
                const ScreenRect& b = plates[j];
                // Only the x ranges count: two plates must not share a stretch of the width even
                // at different heights, while touching edges are allowed.
                const bool apart = a.min.x + a.size.x <= b.min.x || b.min.x + b.size.x <= a.min.x;
                EXPECT_TRUE(apart) << "plates " << i << " and " << j << " overlap at " << window.x << "x"
                                   << window.y;
            }
        }
    }
}

TEST_P(BoardHudTest, ContentsSitInsideTheirPlates) {
    // The narrowest of the windows used in the test above.
    const Vec2 window{1024, 768};
    std::vector<ScreenRect> plates;
    for (const GameObject* o : Named("Plate")) {
        plates.push_back(UiLayout::Place(ComponentOf<Image>(*o), window));
    }
    for (const Component* c :
         std::vector<const Component*>{hud.level, hud.lives, hud.time, hud.score, hud.progress}) {
        // The cast is unchecked, so whatever is added to this list must be a Widget.
        const ScreenRect r = UiLayout::Place(*static_cast<const Widget*>(c), window);
        const bool inside = std::any_of(plates.begin(), plates.end(), [&r](const ScreenRect& p) {
            return r.min.x >= p.min.x && r.min.y >= p.min.y && r.min.x + r.size.x <= p.min.x + p.size.x &&
                   r.min.y + r.size.y <= p.min.y + p.size.y;
        });
        EXPECT_TRUE(inside) << c->Object().name;
    }
}

TEST_P(BoardHudTest, ThePauseButtonIsWhatAPressOnItsIconFinds) {
    const Vec2 window{1280, 720};
    const ScreenRect icon = UiLayout::Place(ComponentOf<Image>(*HudScene().Find("PauseIcon")), window);
    const Vec2 centre = icon.min + icon.size * 0.5f;
    // The icon lies over the button, so a press at its middle has to resolve to the button and not
    // to the icon's own image.
    EXPECT_EQ(UiLayout::PressableAt(HudScene(), centre, window), hud.pause);
}
// Bool() yields false and true, which become the test name suffixes ShippedLevel and OwnLevel.
INSTANTIATE_TEST_SUITE_P(LeftPlates, BoardHudTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& plate) {
                             return plate.param ? "OwnLevel" : "ShippedLevel";
                         });
}  // namespace
