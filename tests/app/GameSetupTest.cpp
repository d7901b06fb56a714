#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSetup.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "ui/DeveloperOverlay.h"

// The developer overlay is on from the first frame when the start asks for it, and a new game that does
// not ask starts with it off whatever the last one left.
TEST(GameSetupTest, TheStartDecidesWhetherTheDeveloperOverlayShows) {
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        Engine engine;
        GameStart start;
        start.assets = VELNA_SOURCE_ASSETS;
        start.ads = false;
        start.developerOverlay = asked;
        GameSetup::Configure(engine, start, {}, Prefs(), {});
        std::ostringstream err;
        ASSERT_EQ(GameSetup::StartScene(engine, 0, GameScenes::FirstScene(0), err), GameSetup::kExitOk);
        engine.Step(1.0f / 60);
        const DeveloperOverlay* overlay = DeveloperOverlay::Find(*engine.ActiveScene());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->IsShown(), asked);
    }
}
