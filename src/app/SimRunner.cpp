/*
 * Plays the game's scenes without a window and prints JSON snapshots as it goes. Start builds a
 * run in a fixed order: script, data directory, engine, sound, game setup, first scene. StepFrame
 * then applies one frame's script commands, steps the engine and prints a snapshot when one is
 * due, and Finish writes the mix. Run chains the three; a host that steps for itself needs a Start
 * that returned the ok code first, since stepping and finishing use the objects it creates.
 */
#include "app/SimRunner.h"

#include "app/BackgroundVerdicts.h"
#include "app/GameSetup.h"
#include "app/ScriptPlayer.h"
#include "app/Snapshot.h"
#include "bot/BotPlayer.h"
#include "platform/AudioJournal.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TempDirectory.h"
#include "platform/UiLayout.h"
#include "services/OfflineAnalytics.h"

#include <optional>
#include <ostream>

namespace fs = std::filesystem;

namespace {
// Sends the debug log to the runner's error stream for the length of a run.
class LogToStream {
public:
    // The sink in place before is kept so that nested guards unwind in order: Run holds one while
    // Start makes a second. The new sink refers to the stream, so the stream must outlive the
    // guard.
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

SimRunner::SimRunner(SimOptions opts, fs::path exeDir, HostSound hostSound)
    : options(std::move(opts)), executableDir(std::move(exeDir)), sound(std::move(hostSound)) {}

SimRunner::~SimRunner() = default;

Prefs SimRunner::FreshProfile() {
    Prefs prefs;
    prefs.SetInt("ShowHelp", 1);
    return prefs;
}

int SimRunner::Run(std::ostream& out, std::ostream& err) {
    const LogToStream logToErr(err);
    if (const int code = Start(err); code != GameSetup::kExitOk) {
        return code;
    }
    while (StepFrame(out)) {
    }
    return Finish(err);
}

int SimRunner::Finish(std::ostream& err) const {
    return HostSound::WriteMix(*engine, options.audioOut, err) ? GameSetup::kExitOk : GameSetup::kExitUsage;
}

int SimRunner::Start(std::ostream& err, Company company) {
    const LogToStream logToErr(err);  // why a level did not load, also for a host that only starts a run
    // No script gives an empty player, so the optional stays unset only when a named script fails
    // to load.
    script = options.script.empty() ? ScriptPlayer() : ScriptPlayer::Load(options.script, err);
    if (!script) {
        return GameSetup::kExitUsage;
    }
    dataDir = std::make_unique<TempDirectory>(options.dataDir);
    engine = std::make_unique<Engine>();
    journal = sound.Install(*engine, options.audioOut, false, err);
    if (!journal) {
        return GameSetup::kExitUsage;
    }
    const GameStart start{options.BoardLevel(), options.levelFile, options.seed, options.assets, options.ads,
                          options.language};
    Prefs prefs = options.prefs.empty() ? FreshProfile() : Prefs(options.prefs);
    analytics =
        company == Company::Alone
            ? &GameSetup::Configure(*engine, start, executableDir, std::move(prefs), dataDir->Path())
            : &GameSetup::ConfigureBeside(*engine, start, executableDir, std::move(prefs), dataDir->Path());
    if (const int code = GameSetup::StartScene(*engine, start.level, options.FirstScene(), err);
        code != GameSetup::kExitOk) {
        return code;
    }
    // The level grid lays out and a drag on it scrolls as it would on a window of this size.
    const Vec2 window{static_cast<float>(options.width), static_cast<float>(options.height)};
    engine->input.SetPixelsPerUnit(UiLayout::Scale(window));
    engine->input.SetWindowSize(window);
    if (options.bot) {
        bot = std::make_unique<BotPlayer>(options.dt);
    }
    return GameSetup::kExitOk;
}

bool SimRunner::StepFrame(std::ostream& out) {
    if (frame >= options.frames) {
        return false;
    }
    // Frames count from 0, so an interval of 10 prints after frames 9, 19 and 29.
    const bool every = options.snapshotEvery > 0 && (frame + 1) % options.snapshotEvery == 0;
    const bool asked = script->ApplyFrame(*engine, frame);
    // Checked after the script's commands are applied and before the step, so what the bot does
    // counts in this frame.
    if (bot && script->Finished()) {
        bot->Play(*engine);
    }
    engine->Step(script->FrameTime(options.dt));
    BackgroundVerdicts::PlayBetweenFrames(*engine, true);
    ++frame;
    // The count has already moved on, so equality here marks the last frame, which is printed
    // whatever the interval.
    if (every || asked || frame == options.frames) {
        lastSnapshot = TakeSnapshot();
        out << lastSnapshot << "\n";
    }
    return frame < options.frames;
}

// StepFrame has already counted the frame, so the number reported is one lower.
std::string SimRunner::TakeSnapshot() {
    return Snapshot::Take(*engine, frame - 1, options.grid, analytics->Events(), journal->TakeStarted()).dump();
}
