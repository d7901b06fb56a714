#pragma once

#include "app/GameSetup.h"
#include "platform/Engine.h"
#include "services/LocalizationReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

// A shipped board scene started headless, as the window starts it, for tests that need its camera or objects.
class BoardView : public ::testing::Test {
protected:
    // `prefs` holds the player's settings; the first-run help is marked seen, since it would stop the clock.
    void StartLevel(int level, unsigned seed = 1, Prefs prefs = {}) {
        engine = std::make_unique<Engine>();
        prefs.SetInt("ShowHelp", 1);
        GameSetup::Configure(*engine, {level, {}, seed, VELNA_SOURCE_ASSETS, true, {}}, ".", std::move(prefs),
                             {});
        std::ostringstream err;
        ASSERT_EQ(GameSetup::StartScene(*engine, level, "", err), GameSetup::kExitOk) << err.str();
    }
    void TearDown() override {
        engine.reset();
        LocalizationReader::Shared().Reset();
    }
    const GameObject& Camera() const { return *engine->ActiveScene()->FindWithTag("MainCamera"); }

    std::unique_ptr<Engine> engine;
};
