#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameResult.h"

// Follows the snapshots of one `sim --bot` game and sums them up; the game itself runs elsewhere, in a
// process of its own or on an engine of its own.
class BotGame {
public:
    BotGame(int level, int seed);

    // Takes the next snapshot; false once the outcome is known and no more are needed.
    bool Take(const nlohmann::json& snapshot);
    GameResult Result() const { return result; }

    // Ten minutes: a game only ends at its clock (time pickups included), never at this cap.
    static constexpr long kFrames = 36000;
    static constexpr long kSnapshotEvery = 15;  // a quarter of a second
    static constexpr float kStarsLand = 5;      // seconds the panel needs to hand out its stars

private:
    void CountEnemies(const nlohmann::json& snapshot);

    GameResult result;
    bool seen = false;
    int lastLives = 0;
};
