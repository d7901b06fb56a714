#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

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
    // How far the game has got, 0..1: its time against the time its clock still gives it, as a game
    // ends at its clock at the latest (and never at the frames' cap).
    float Share() const { return share; }

private:
    static SimOptions OptionsFor(const std::filesystem::path& levelFile, int level, int seed,
                                 const std::filesystem::path& assets);

    SimRunner runner;
    BotGame tally;
    void Follow(const nlohmann::json& snapshot);

    std::string error;
    float share = 0;
};
