#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "GameResult.h"

// Follows the snapshots of one `sim --bot` game and sums them up; the game itself runs elsewhere.
class BotGame {
public:
    BotGame(int level, int seed);

    // Takes the next snapshot; false once the outcome is known and no more are needed.
    bool Take(const nlohmann::json& snapshot);
    GameResult Result() const { return result; }

    // Runs `game sim --bot` for this level and seed as a child process and reads it to the end.
    static GameResult Play(const std::string& game, int level, int seed);

    static constexpr long kFrames = 9000;       // longer than any clock with its time pickups
    static constexpr long kSnapshotEvery = 15;  // a quarter of a second
    static constexpr float kStarsLand = 5;      // seconds the panel needs to hand out its stars

private:
    void CountEnemies(const nlohmann::json& snapshot);

    GameResult result;
    bool seen = false;
    int lastLives = 0;
};
