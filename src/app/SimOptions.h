#pragma once

#include <optional>
#include <string>
#include <vector>

// The options of `velna-torvik sim`.
struct SimOptions {
    int level = 0;  // 0: not given
    std::string levelFile;
    std::string startScene;
    unsigned seed = 1;
    float dt = 1.0f / 60.0f;  // until the script's first dt line
    int width = 1280;  // the screen the script's touches are on, in pixels
    int height = 720;
    long frames = 600;
    std::string script;  // "-" is standard input
    std::string prefs;   // empty: fresh, in memory
    std::string dataDir;  // empty: a fresh temporary directory
    std::string assets;
    std::string audioOut;  // the run's mix as a WAV file
    long snapshotEvery = 0;
    bool grid = false;
    bool bot = false;
    bool ads = true;
    std::string language;  // empty: the stored pick, else english (sim has no system locale)

    // nullopt with a one-line reason in `error` for bad arguments.
    // The level a board starts with: the one given, else level 1 (a level file alone plays as level 1).
    int BoardLevel() const { return level > 0 ? level : 1; }
    // The named scene; else the board of the level given; else level select, as the game starts.
    std::string FirstScene() const;

    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};
