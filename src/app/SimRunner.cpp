#include "app/SimRunner.h"

#include "app/Snapshot.h"
#include "platform/TempDirectory.h"
#include "board/BaseMap.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelSelectScene.h"
#include "services/OfflineAnalytics.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"

#include <fstream>
#include <iostream>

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

SimRunner::SimRunner(SimOptions opts, fs::path exeDir) : options(std::move(opts)), executableDir(std::move(exeDir)) {}

bool SimRunner::LoadScript(std::vector<SimCommand>* commands, std::ostream& err) const {
    if (options.script.empty()) {
        return true;
    }
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            err << "script: cannot open " << options.script << "\n";
            return false;
        }
    }
    std::string error;
    auto parsed = SimScript::Parse(options.script == "-" ? std::cin : file, &error);
    if (!parsed) {
        err << error << "\n";
        return false;
    }
    *commands = SimScript::ExpandSwipes(*parsed);
    return true;
}

OfflineAnalytics& SimRunner::Configure(Engine& engine, const fs::path& dataDir) const {
    GameScenes::ResetStatics();
    Random::Seed(options.seed);
    engine.assets = Assets(Assets::FindRoot(executableDir, options.assets));
    if (!options.levelFile.empty()) {
        engine.assets.MapFile("Levels/" + std::to_string(options.BoardLevel()), options.levelFile);
    }
    engine.prefs = options.prefs.empty() ? Prefs() : Prefs(options.prefs);
    auto analytics = std::make_unique<OfflineAnalytics>(dataDir.empty() ? std::nullopt
                                                                        : std::optional<fs::path>(dataDir));
    OfflineAnalytics& events = *analytics;
    LevelRecords::Use(dataDir.empty() ? std::nullopt : std::optional<fs::path>(dataDir));
    engine.SetAnalytics(std::move(analytics));
    GameScenes::RegisterAll(engine);
    if (options.FirstScene() != LevelSelectScene::kName) {
        LevelManager::CurrentLevel = options.BoardLevel();  // level select chooses its own
    }
    BaseMap::StopLogic = false;
    return events;
}

void SimRunner::Apply(Engine& engine, const SimCommand& c) {
    using Kind = SimCommand::Kind;
    Input& input = engine.input;
    Scene* scene = engine.ActiveScene();
    switch (c.kind) {
    case Kind::KeyDown: input.PressKey(c.text); break;
    case Kind::KeyUp: input.ReleaseKey(c.text); break;
    case Kind::TouchBegin: input.BeginTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::TouchMove: input.MoveTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::TouchEnd: input.EndTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::Cmd:
        if (GameObject* cutter = scene ? scene->FindWithTag("Player") : nullptr) {
            cutter->SendMessage("AcceptMoveCmd", c.text);
        }
        break;
    case Kind::Click: {
        GameObject* target = scene ? scene->Find(c.text) : nullptr;
        Button* button = target ? target->GetComponent<Button>() : nullptr;
        if (button && target->IsActive()) {
            button->Click();
        } else {
            Log::Warning("script:" + std::to_string(c.line) + ": no active button named \"" + c.text + "\"");
        }
        break;
    }
    case Kind::Reward:  // no ad simulator in this build: nothing to grant
    case Kind::Snapshot:
    case Kind::Swipe: break;
    }
}

int SimRunner::Run(std::ostream& out, std::ostream& err) {
    std::vector<SimCommand> commands;
    if (!LoadScript(&commands, err)) {
        return kExitUsage;
    }
    if (options.bot) {
        err << "sim: --bot: no built-in player in this build; the script alone steers\n";
    }
    const LogToStream logToErr(err);
    const TempDirectory dataDir(options.dataDir);
    Engine engine;
    const OfflineAnalytics& analytics = Configure(engine, dataDir.Path());
    const std::string sceneName = options.FirstScene();
    if (!engine.StartScene(sceneName)) {
        err << "velna-torvik sim: unknown scene \"" << sceneName << "\"\n";
        return kExitUsage;
    }
    if (const auto* map = engine.ActiveScene()->FindComponentWithTag<BaseMap>("MapTag");
        map && !map->loadError.empty()) {
        return kExitLevel;  // the board has logged why
    }
    const auto& events = analytics.Events();
    size_t next = 0;
    for (long frame = 0; frame < options.frames; ++frame) {
        bool snapshot = options.snapshotEvery > 0 && (frame + 1) % options.snapshotEvery == 0;
        for (; next < commands.size() && commands[next].frame == frame; ++next) {
            snapshot = snapshot || commands[next].kind == SimCommand::Kind::Snapshot;
            Apply(engine, commands[next]);
        }
        engine.Step(options.dt);
        if (snapshot || frame + 1 == options.frames) {
            out << Snapshot::Take(engine, frame, options.grid, events).dump() << "\n";
        }
    }
    return kExitOk;
}
