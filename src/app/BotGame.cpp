/*
 * Folds one game's snapshots into a result and tells the caller when to stop sending them.
 * Snapshots must come in time order: lost lives are differences between neighbours, and the win
 * time is that of the first snapshot showing a completion panel.
 */
#include "app/BotGame.h"

#include <algorithm>

BotGame::BotGame(int level, int seed) {
    result.level = level;
    result.seed = seed;
}

bool BotGame::Take(const nlohmann::json& snapshot) {
    const float time = snapshot.value("time", 0.0f);
    // A snapshot without a board adds nothing, but after a win it still counts towards the wait
    // for the stars.
    if (!snapshot.contains("player") || !snapshot.contains("board")) {
        return !result.won || time < result.winTime + kStarsLand;
    }
    const nlohmann::json& player = snapshot["player"];
    const int lives = player.value("lives", 0);
    if (!seen) {
        seen = true;
        result.played = true;
        result.openArea = snapshot["board"].value("startEmpty", 0);
        CountEnemies(snapshot);
        lastLives = lives;
    }
    // Only drops count, so lives of 3, 2, 3, 1 add up to 3 used; a life gained does not cancel one
    // lost.
    result.livesUsed += std::max(0, lastLives - lives);
    lastLives = lives;
    const nlohmann::json& panels = snapshot["panels"];
    // The last level ends on the game-complete panel instead.
    const bool complete = panels.value("levelComplete", false) || panels.value("gameComplete", false);
    if (!result.won && complete) {
        result.won = true;
        result.winTime = time;
    }
    if (result.won) {
        result.stars = panels.value("stars", 0);
        return time < result.winTime + kStarsLand;
    }
    return player.value("state", "") != "cmGameOver";
}

void BotGame::CountEnemies(const nlohmann::json& snapshot) {
    for (const nlohmann::json& enemy : snapshot.value("enemies", nlohmann::json::array())) {
        ++result.enemies[enemy.value("kind", "?")];
    }
}
