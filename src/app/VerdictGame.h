#pragma once

#include <filesystem>

#include "app/BotGame.h"
#include "app/GameResult.h"
#include "app/SimRunner.h"

// One bot game of the verdict, played a frame at a time on an engine of its own, its snapshots read as
// `sim --bot` prints them.
class VerdictGame {
public:
    VerdictGame(const std::filesystem::path& levelFile, int level, int seed,
                const std::filesystem::path& executableDir, const std::filesystem::path& assets = {});

    // Sets the game up and starts the level; false, the result saying why, when it does not start.
    bool Start(SimRunner::Company company);
    // Plays one frame; false once the outcome is known or every frame is played.
    bool Step();
    GameResult Result() const;

    Engine& GetEngine() { return runner.GetEngine(); }
    long FramesPlayed() const { return frames; }

private:
    static SimOptions OptionsFor(const std::filesystem::path& levelFile, int level, int seed,
                                 const std::filesystem::path& assets);

    SimRunner runner;
    BotGame tally;
    std::string error;
    long frames = 0;
};
