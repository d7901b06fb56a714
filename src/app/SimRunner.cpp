#include "app/SimRunner.h"

#include "app/GameSetup.h"
#include "app/ScriptPlayer.h"
#include "app/Snapshot.h"
#include "bot/BotPlayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TempDirectory.h"
#include "platform/UiLayout.h"
#include "services/OfflineAnalytics.h"
#include "ui/LevelGrid.h"

#include <optional>
#include <ostream>

namespace fs = std::filesystem;

namespace {
// Sends the debug log to the runner's error stream for the length of a run.
class LogToStream {
public:
    explicit LogToStream(std::ostream& stream)
        : previous(Log::SetSink([&stream](Log::Level level, const std::string& message) {
              stream << Log::Prefix(level) << message << "\n";
          })) {}
    ~LogToStream() { Log::SetSink(previous); }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

private:
    Log::Sink previous;
};
}  // namespace

SimRunner::SimRunner(SimOptions opts, fs::path exeDir)
    : options(std::move(opts)), executableDir(std::move(exeDir)) {}

Prefs SimRunner::FreshProfile() {
    Prefs prefs;
    prefs.SetInt("ShowHelp", 1);
    return prefs;
}

int SimRunner::Run(std::ostream& out, std::ostream& err) {
    std::optional<ScriptPlayer> script =
        options.script.empty() ? ScriptPlayer() : ScriptPlayer::Load(options.script, err);
    if (!script) {
        return GameSetup::kExitUsage;
    }
    const LogToStream logToErr(err);
    const TempDirectory dataDir(options.dataDir);
    Engine engine;
    const GameStart start{options.BoardLevel(), options.levelFile, options.seed, options.assets, options.ads,
                          options.language};
    const OfflineAnalytics& analytics = GameSetup::Configure(
        engine, start, executableDir, options.prefs.empty() ? FreshProfile() : Prefs(options.prefs), dataDir.Path());
    if (const int code = GameSetup::StartScene(engine, start.level, options.FirstScene(), err);
        code != GameSetup::kExitOk) {
        return code;
    }
    const auto& events = analytics.Events();
    // A drag on the level grid scrolls as far as it would on a window of this size.
    LevelGrid::pixelsPerUnit =
        UiLayout::Scale({static_cast<float>(options.width), static_cast<float>(options.height)});
    std::optional<BotPlayer> bot;
    if (options.bot) {
        bot.emplace(options.dt);
    }
    for (long frame = 0; frame < options.frames; ++frame) {
        const bool every = options.snapshotEvery > 0 && (frame + 1) % options.snapshotEvery == 0;
        const bool asked = script->ApplyFrame(engine, frame);
        if (bot && script->Finished()) {
            bot->Play(engine);
        }
        engine.Step(script->FrameTime(options.dt));
        if (every || asked || frame + 1 == options.frames) {
            out << Snapshot::Take(engine, frame, options.grid, events).dump() << "\n";
        }
    }
    return GameSetup::kExitOk;
}
