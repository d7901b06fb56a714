#include "services/LocalizationReader.h"
#include "soak/BotDriver.h"
#include "soak/RandomDriver.h"
#include "soak/SoakRun.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
constexpr int kLevels = 90;

// Frames over all levels together: short in the suite; `make soak` asks for a long run through
// VELNA_SOAK_FRAMES.
long TotalFrames() {
    if (const char* asked = std::getenv("VELNA_SOAK_FRAMES"); asked && std::atol(asked) > 0) {
        return std::atol(asked);
    }
#ifdef VELNA_SANITIZED
    return kLevels * 90L;
#else
    return kLevels * 720L;
#endif
}

// Every third level starts in the small room, so the won-level panels (next, replay, level select) and
// at the end the game-complete panel get pressed too.
bool InSmallRoom(int level) {
    return level % 3 == 0;
}

// Random input seldom keeps a trail out long; the bot plays some levels as a player would, with long
// trails, captures and enemies breaking filled ground. Only on levels that start past the help panel,
// which the bot leaves alone.
bool BotPlays(int level) {
    return level % 6 == 2;
}

// Random input reaches the editor from level select now and then; a short run (the sanitizer's) may not
// reach level select at all, so some runs start in the editor.
std::string StartScene(int level) {
    return level % 10 == 5 ? "LevelEditor" : std::string();
}

std::unique_ptr<SoakDriver> DriverFor(int level) {
    if (BotPlays(level)) {
        return std::make_unique<BotDriver>();
    }
    return std::make_unique<RandomDriver>(static_cast<unsigned>(level) * 7919u);
}
}  // namespace

TEST(Soak, RandomAndBotPlayOnEveryLevelKeepTheGameSound) {
    const long perLevel = std::max(1L, TotalFrames() / kLevels);
    long editorFrames = 0;
    for (int level = 1; level <= kLevels; ++level) {
        const LogCapture log;  // clicks on buttons that vanished this frame say so; that is expected
        const auto seed = static_cast<unsigned>(level);
        const std::unique_ptr<SoakDriver> driver = DriverFor(level);
        SoakRun run(level, InSmallRoom(level), seed, StartScene(level));
        const auto broken = run.Play(*driver, perLevel);
        editorFrames += run.EditorFrames();
        LocalizationReader::Shared().Reset();
        for (const std::string& report : broken) {
            ADD_FAILURE() << report << " (seed " << seed << ")";
        }
    }
    EXPECT_GT(editorFrames, 0) << "the random player never reached the level editor";
}
