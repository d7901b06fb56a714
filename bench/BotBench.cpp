#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "bot/BoardObserver.h"
#include "bot/BotPlayer.h"
#include "bot/EnemyForecast.h"
#include "bot/ExcursionPlanner.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kLevel = 90;          // the busiest level
constexpr long kGameFrames = 4800;  // the bot wins it in about 80 seconds
constexpr long kViewEvery = 20;     // frames between the views the planner is timed on

std::unique_ptr<SimRunner> StartGame() {
    SimOptions options;
    options.level = kLevel;
    options.frames = kGameFrames;
    auto game = std::make_unique<SimRunner>(options, std::filesystem::current_path());
    std::ostringstream err;
    if (game->Start(err) != 0) {
        throw std::runtime_error("cannot start level " + std::to_string(kLevel) + ": " + err.str());
    }
    return game;
}

// What the bot saw every few frames of a whole game, where it could steer.
std::vector<BotView> SeenInAGame() {
    const std::unique_ptr<SimRunner> game = StartGame();
    BotPlayer bot(kFrame);
    BoardObserver eye(kFrame);  // looks every frame, as the bot does, so the speeds come out the same
    std::ostream none(nullptr);
    std::vector<BotView> views;
    for (long frame = 0; frame < kGameFrames; ++frame) {
        const std::optional<BotView> view = eye.Observe(game->GetEngine());
        if (view && view->controllable && frame % kViewEvery == 0) {
            views.push_back(*view);
        }
        bot.Play(game->GetEngine());
        game->StepFrame(none);
    }
    return views;
}

// One fresh plan: the forecast of every enemy and the search for the best cut (or the best way back).
void BM_BotPlan(benchmark::State& state) {
    static const std::vector<BotView> views = SeenInAGame();
    size_t next = 0;
    for (auto _ : state) {
        const BotView& view = views[next++ % views.size()];
        const EnemyForecast forecast(view);
        ExcursionPlanner planner(view, forecast, BotPlayer::kSafeClearance);
        const bool out = !view.trail.empty() || view.Open(view.cutter);
        benchmark::DoNotOptimize(out ? planner.BackToGround() : planner.FromGround());
    }
}
BENCHMARK(BM_BotPlan)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A whole frame of a game the bot plays on the busiest level: its look, its thinking and the game's step,
// averaged over the game from the first frame to the win.
void BM_BotGameFrame(benchmark::State& state) {
    const std::unique_ptr<SimRunner> game = StartGame();
    BotPlayer bot(kFrame);
    std::ostream none(nullptr);
    for (auto _ : state) {
        bot.Play(game->GetEngine());
        game->StepFrame(none);
    }
}
BENCHMARK(BM_BotGameFrame)->Unit(benchmark::kMicrosecond)->Iterations(kGameFrames);
}  // namespace
