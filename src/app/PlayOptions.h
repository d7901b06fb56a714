#pragma once

#include <optional>
#include <string>
#include <vector>

// The options of the game window (`velna-torvik` without a subcommand).
struct PlayOptions {
    static constexpr int kMaxLevel = 90;

    std::optional<int> level;  // absent: the highest level reached
    std::string levelFile;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string prefs;    // empty: the player's profile
    std::string dataDir;  // empty: the player's data directory
    std::optional<unsigned> seed;
    bool sound = true;
    std::string audioOut;  // the run's mix as a WAV file, rendered at game time instead of to the card
    std::string assets;
    std::string screenshot;  // a PNG of the last frame, then quit
    long frames = 0;         // 0: until the window closes
    std::string script;
    std::string record;    // the run's input as a sim script, written as it plays
    std::string snapshot;  // the last frame's snapshot, as sim prints it, written on exit
    bool stats = false;
    bool vsync = true;  // frames wait for the display
    bool ads = true;
    std::string language;  // empty: the player's pick, else the system's

    // Fixed frame time and scripted input make a run repeatable.
    bool FixedStep() const { return !screenshot.empty() || !script.empty(); }

    // nullopt with a one-line reason in `error` for bad arguments.
    static std::optional<PlayOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};
