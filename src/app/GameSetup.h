#pragma once

#include "platform/Prefs.h"

#include <filesystem>
#include <iosfwd>
#include <string>

class Engine;
class OfflineAnalytics;

// What every way of running the game decides before the first frame.
struct GameStart {
    int level = 1;
    std::string levelFile;  // plays in place of "Levels/<level>"
    unsigned seed = 1;
    std::string assets;    // empty: beside the executable, then the source tree
    bool ads = true;       // false: every ad fails to load
    std::string language;  // empty: the player's pick, else the system's
    bool developerOverlay = false;  // shown from the first frame
};

// The start-up shared by `sim` and the window, each on the engine's own game state: seed, assets,
// prefs, the outside services (analytics, games services, reminders) and the scenes.
class GameSetup {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitUsage = 2;
    static constexpr int kExitLevel = 3;

    // Returns the analytics service it installed; an empty `dataDir` keeps events, records and reminders
    // in memory, and so does read-only `access` (records and reminders read from `dataDir`).
    static OfflineAnalytics& Configure(Engine& engine, const GameStart& start,
                                       const std::filesystem::path& exeDir, Prefs prefs,
                                       const std::filesystem::path& dataDir,
                                       StoreAccess access = StoreAccess::ReadWrite);
    // A game beside the one in play (the bot testing a level): set up as `Configure` does, on the sheets,
    // settings and language the process already has, so the player's game sees no change.
    static OfflineAnalytics& ConfigureBeside(Engine& engine, GameStart start,
                                             const std::filesystem::path& exeDir, Prefs prefs,
                                             const std::filesystem::path& dataDir);
    // The part of `Configure` that belongs to one game of the process rather than to the process: the
    // seed, prefs, analytics, records, games services, reminders and scenes, on assets already set.
    static OfflineAnalytics& ConfigurePlay(Engine& engine, unsigned seed, Prefs prefs,
                                           const std::filesystem::path& dataDir,
                                           StoreAccess access = StoreAccess::ReadWrite);
    // Starts `sceneName`, or the board scene of the start level when it is empty; a board scene plays
    // `level`. An exit code.
    static int StartScene(Engine& engine, int level, const std::string& sceneName, std::ostream& err);

private:
    // What `Configure` and `ConfigureBeside` share: one game's assets, ads, language and play.
    static OfflineAnalytics& ConfigureGame(Engine& engine, const GameStart& start,
                                           const std::filesystem::path& assetsRoot, Prefs prefs,
                                           const std::filesystem::path& dataDir, StoreAccess access);
};
