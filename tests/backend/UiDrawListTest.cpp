/*
 * Checks the order in which UiDrawList collects a scene's widgets and how UiSprites answers known
 * and unknown sprite names. Neither test needs a GL context.
 */
#include "backend/gl/UiDrawList.h"
#include "backend/gl/UiSprites.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
TEST(UiDrawListTest, ActiveWidgetsByLayerThenByCreation) {
    Engine engine;
    engine.RegisterScene("S", [](Scene& scene) {
        // Returns the object so that a later call can take it as parent; without one it stays at
        // the root.
        const auto add = [&scene](const char* name, int layer, GameObject* parent = nullptr) -> GameObject& {
            GameObject& o = scene.CreateObject(name);
            o.SetParent(parent);
            o.AddComponent<Image>().layer = layer;
            return o;
        };
        GameObject& panel = add("Panel", 5);
        add("Icon", 5, &panel);
        add("Cover", 9);
        add("Back", 0);
        GameObject& hidden = add("Hidden", 1);
        add("HiddenChild", 7, &hidden);
        // The child stays active itself and must drop out because its parent is inactive.
        hidden.SetActive(false);
        // Created last but on layer 5, so it comes after Panel and Icon, which share that layer,
        // and before Cover on 9.
        scene.CreateObject("Label").AddComponent<Text>().layer = 5;
    });
    ASSERT_TRUE(engine.StartScene("S"));
    std::vector<std::string> order;
    for (const Widget* w : UiDrawList::Collect(*engine.ActiveScene())) {
        order.push_back(w->Object().name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Panel", "Icon", "Label", "Cover"}));
}

TEST(UiSpritesTest, KnowsEveryIconAndDrawsAnUnknownNameAsAPlainRectangleWithOneWarning) {
    for (const char* name : {"", "panel", "pause", "heart", "clock", "star", "lock", "sound", "soundOff",
                             "music", "play", "replay", "arrow", "close", "check"}) {
        EXPECT_TRUE(UiSprites::IsKnown(name)) << name;
    }
    EXPECT_NE(UiSprites::Find("heart").shape, UiSprites::Find("star").shape);
    int warnings = 0;
    // Counts only warnings that name the sprite, so unrelated messages cannot upset the total.
    const Log::Sink previous = Log::SetSink([&warnings](Log::Level level, const std::string& message) {
        warnings += level == Log::Level::Warning && message.find("no-such-sprite") != std::string::npos;
    });
    const SpriteLook first = UiSprites::Find("no-such-sprite");
    // Asked a second time on purpose: the count must stay at 1.
    UiSprites::Find("no-such-sprite");
    // The sink refers to the local warnings, so it must be replaced before this test returns.
    Log::SetSink(previous);
    EXPECT_EQ(first.shape, UiShape::Box);
    EXPECT_EQ(first.radius, 0);
    EXPECT_EQ(warnings, 1);
}
}  // namespace
