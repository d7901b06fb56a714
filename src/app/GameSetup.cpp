/*
 * Readies an engine for play and starts its first scene. `Configure` sets up assets, settings, ads
 * and language, then hands on to `ConfigurePlay`, which installs the seed, prefs, stores, services
 * and scenes. `StartScene` comes after both, because the scenes it looks up by name are registered
 * near the end of `ConfigurePlay`. Each of the three opens a `PlayState` scope on the engine
 * before it does anything else.
 */
#include "app/GameSetup.h"

#include "board/BaseMap.h"
#include "editor/EditorSession.h"
#include "editor/MyLevelRecords.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelSelectScene.h"
#include "services/GameSettings.h"
#include "services/OfflineAdSdk.h"
#include "services/LanguageChoice.h"
#include "services/LocalizationReader.h"
#include "services/OfflineAnalytics.h"
#include "services/OfflineGamesServices.h"
#include "services/OfflineNotifications.h"
#include "ui/DeveloperOverlay.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"
#include "ui/ScoresPanel.h"

#include <ostream>

namespace fs = std::filesystem;

OfflineAnalytics& GameSetup::Configure(Engine& engine, const GameStart& start, const fs::path& exeDir,
                                       Prefs prefs, const fs::path& dataDir, StoreAccess access) {
    const PlayState::Scope inside(engine.State());
    LocalizationReader::Shared().Reset();  // the sheets are the process's: a new run reads them afresh
    DeveloperOverlay::shown = start.developerOverlay;
    engine.assets = Assets(Assets::FindRoot(exeDir, start.assets));
    if (!start.levelFile.empty()) {
        // With level 7 and a level file, the asset name "Levels/7" is mapped to that file in this
        // engine's assets.
        engine.assets.MapFile("Levels/" + std::to_string(start.level), start.levelFile);
    }
    // Loads through `engine.assets`, so the assets root has to be set first; the ad failure rate
    // below comes from these settings in turn.
    GameSettings::Use(GameSettings::Load(engine.assets));
    const double failureRate = GameSettings::Current().adLoadFailureRate;
    engine.SetAds(std::make_unique<OfflineAdSdk>(start.seed, start.ads, failureRate));
    LocalizationReader::Shared().UseAssets(engine.assets);
    LanguageChoice::UseCommandLine(start.language);
    return ConfigurePlay(engine, start.seed, std::move(prefs), dataDir, access);
}

OfflineAnalytics& GameSetup::ConfigurePlay(Engine& engine, unsigned seed, Prefs prefs,
                                           const fs::path& dataDir, StoreAccess access) {
    const PlayState::Scope inside(engine.State());
    Random::Seed(seed);
    engine.prefs = std::move(prefs);
    // An empty folder becomes `nullopt`. Under read-only access analytics gets no store at all,
    // while the records, editor and notifications still get the folder, together with `access`.
    const auto store = dataDir.empty() ? std::nullopt : std::optional<fs::path>(dataDir);
    const bool saving = access == StoreAccess::ReadWrite;
    auto analytics = std::make_unique<OfflineAnalytics>(saving ? store : std::nullopt);
    // Moving the `unique_ptr` leaves the object where it is, so this reference stays good for as
    // long as the engine keeps the service.
    OfflineAnalytics& events = *analytics;
    engine.SetAnalytics(std::move(analytics));
    LevelRecords::Use(store, access);
    MyLevelRecords::Use(store, access);
    EditorSession::UseDataFolder(store, access);
    engine.SetGamesServices(std::make_unique<OfflineGamesServices>(engine, &ScoresPanel::OpenIn));
    // Reminders that fell due while the game was away are collected here, before a scene reschedules.
    engine.SetNotifications(
        std::make_unique<OfflineNotifications>(store, OfflineNotifications::SystemClock(), access));
    GameScenes::RegisterAll(engine);
    BaseMap::StopLogic = false;
    return events;
}

int GameSetup::StartScene(Engine& engine, int level, const std::string& sceneName, std::ostream& err) {
    const PlayState::Scope inside(engine.State());
    const std::string name = sceneName.empty() ? LevelManager::SceneForLevel(level) : sceneName;
    if (name != LevelSelectScene::kName) {
        // Set before `engine.StartScene`, so the level is already in place when the scene starts.
        LevelManager::CurrentLevel = level;  // level select chooses its own
    }
    if (!engine.StartScene(name)) {
        err << "velna-torvik: unknown scene \"" << name << "\"\n";
        return kExitUsage;
    }
    // A scene without a "MapTag" board counts as started; only a board that reports a load error
    // gives `kExitLevel`.
    if (const auto* map = engine.ActiveScene()->FindComponentWithTag<BaseMap>("MapTag");
        map && !map->loadError.empty()) {
        return kExitLevel;  // the board has logged why
    }
    return kExitOk;
}
