#include "app/GameSetup.h"
#include "app/Snapshot.h"
#include "bot/BotPlayer.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "services/OfflineAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 900;
constexpr int kEvery = 30;

// One game played by the bot, as the window plays a player's game (`asPlayer`) or as the demo behind
// level select plays its own: a second engine beside the first, set up for play only.
class BotGame {
public:
    BotGame(int level, unsigned seed, bool asPlayer) {
        Prefs prefs;
        prefs.SetInt("ShowHelp", 1);
        if (asPlayer) {
            GameStart start;
            start.level = level;
            start.seed = seed;
            start.assets = VELNA_SOURCE_ASSETS;
            analytics = &GameSetup::Configure(*engine, start, {}, std::move(prefs), {});
        } else {
            engine->assets = Assets(VELNA_SOURCE_ASSETS);
            analytics = &GameSetup::ConfigurePlay(*engine, seed, std::move(prefs), {});
        }
        std::ostringstream err;
        EXPECT_EQ(GameSetup::StartScene(*engine, level, GameScenes::FirstScene(level), err),
                  GameSetup::kExitOk)
            << err.str();
    }

    // One frame; every few frames, what `sim` would print of it.
    void Frame() {
        {
            const PlayState::Scope inside(engine->State());
            bot.Play(*engine);
        }
        engine->Step(kFrame);
        if (++frame % kEvery == 0) {
            const PlayState::Scope inside(engine->State());
            snapshots.push_back(Snapshot::Take(*engine, frame, true, analytics->Events()).dump());
        }
    }

    std::vector<std::string> snapshots;

private:
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    const OfflineAnalytics* analytics = nullptr;
    BotPlayer bot{kFrame};
    long frame = 0;
};

std::vector<std::string> Alone(int level, unsigned seed, bool asPlayer) {
    BotGame game(level, seed, asPlayer);
    for (int i = 0; i < kFrames; ++i) {
        game.Frame();
    }
    return game.snapshots;
}

// The player's board and a demo on another level in one process, stepped by turns as the window does
// while a demo plays behind level select, each play exactly as it does alone.
TEST(TwoGamesTest, AGameAndADemoSteppedByTurnsEachPlayAsTheyDoAlone) {
    const std::vector<std::string> gameAlone = Alone(3, 5, true);
    const std::vector<std::string> demoAlone = Alone(21, 7, false);
    ASSERT_EQ(gameAlone.size(), static_cast<size_t>(kFrames / kEvery));

    BotGame game(3, 5, true);
    BotGame demo(21, 7, false);
    for (int i = 0; i < kFrames; ++i) {
        game.Frame();
        demo.Frame();
    }
    ASSERT_EQ(game.snapshots.size(), gameAlone.size());
    ASSERT_EQ(demo.snapshots.size(), demoAlone.size());
    for (size_t i = 0; i < gameAlone.size(); ++i) {
        ASSERT_EQ(game.snapshots[i], gameAlone[i]) << "the game, snapshot " << i;
        ASSERT_EQ(demo.snapshots[i], demoAlone[i]) << "the demo, snapshot " << i;
    }
    EXPECT_NE(gameAlone.back(), demoAlone.back());
}
}  // namespace
