#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UiLayout.h"
#include "ui/DeveloperOverlay.h"

namespace {
struct Window {
    Vec2 size;
    float pixelRatio;
    bool shown;
};

// Switched on, the overlay shows on a desktop's or a tablet's window and stays off a phone's either way up,
// where it would lie over the controls and the board.
TEST(DeveloperOverlayTest, SwitchedOnItShowsBesideTheGameButNotOnAPhone) {
    for (const Window& window : {Window{{1280, 720}, 1, true},
                                 {{1024, 768}, 1, true},
                                 {{720, 1280}, 1, true},
                                 {{390, 844}, 1, false},
                                 {{844, 390}, 1, false},
                                 {{1170, 2532}, 3, false}}) {
        SCOPED_TRACE(testing::Message() << window.size.x << " x " << window.size.y);
        Engine engine;
        engine.RegisterScene("S", [](Scene& scene) { DeveloperOverlay::Build(scene); });
        UiLayout::SetPixelRatio(window.pixelRatio);
        engine.input.SetWindowSize(window.size);
        DeveloperOverlay::shown = true;
        ASSERT_TRUE(engine.StartScene("S"));
        engine.Step(1.0f / 60);
        EXPECT_EQ(DeveloperOverlay::Find(*engine.ActiveScene())->IsShown(), window.shown);
        DeveloperOverlay::shown = false;
        UiLayout::SetPixelRatio(1);
    }
}
}  // namespace
