#pragma once

#include "app/GameSetup.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

// A shipped board scene started headless, as the window starts it, for tests that need its camera or objects.
class BoardView : public ::testing::Test {
protected:
    void StartLevel(int level, unsigned seed = 1) {
        engine = std::make_unique<Engine>();
        Prefs helpSeen;  // the first-run help would stop the clock
        helpSeen.SetInt("ShowHelp", 1);
        GameSetup::Configure(*engine, {level, {}, seed, VELNA_SOURCE_ASSETS, true, {}}, ".", std::move(helpSeen), {});
        std::ostringstream err;
        ASSERT_EQ(GameSetup::StartScene(*engine, level, "", err), GameSetup::kExitOk) << err.str();
    }
    void TearDown() override {
        engine.reset();
        GameScenes::ResetStatics();
    }
    const GameObject& Camera() const { return *engine->ActiveScene()->FindWithTag("MainCamera"); }

    std::unique_ptr<Engine> engine;
};
