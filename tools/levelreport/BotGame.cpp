/*
 * Plays one bot game in a child process and condenses its stream of JSON snapshots into a
 * GameResult. Play starts the game, puts its output together line by line and hands each parsed
 * line to Take, which updates the tally and says whether to read on. A result counts as played
 * only after a snapshot with both player and board has arrived.
 */
#include "BotGame.h"

#include <array>
#include <cstdio>
#include <memory>

BotGame::BotGame(int level, int seed) {
    result.level = level;
    result.seed = seed;
}

bool BotGame::Take(const nlohmann::json& snapshot) {
    if (!snapshot.contains("player") || !snapshot.contains("board")) {
        return true;
    }
    const nlohmann::json& player = snapshot["player"];
    const int lives = player.value("lives", 0);
    // The first usable snapshot fixes the open area and the starting enemies, and sets lastLives
    // so that the difference below begins at 0.
    if (!seen) {
        seen = true;
        result.played = true;
        result.openArea = snapshot["board"].value("startEmpty", 0);
        CountEnemies(snapshot);
        lastLives = lives;
    }
    // Only drops are added, so gaining a life does not hide an earlier loss: 3, 2, 3, 2 counts as
    // two lives used.
    result.livesUsed += std::max(0, lastLives - lives);
    lastLives = lives;
    const float time = snapshot.value("time", 0.0f);
    const nlohmann::json& panels = snapshot["panels"];
    if (!result.won && panels.value("levelComplete", false)) {
        result.won = true;
        result.winTime = time;
    }
    // After a win, reading goes on for kStarsLand seconds and the stars are overwritten each time.
    // A win at 60 s is followed until a snapshot at 65 s or later; winTime stays at 60.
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

GameResult BotGame::Play(const std::string& game, int level, int seed) {
    const std::string command = "'" + game + "' sim --bot --level " + std::to_string(level) + " --seed " +
                                std::to_string(seed) + " --frames " + std::to_string(kFrames) +
                                " --snapshot-every " + std::to_string(kSnapshotEvery) + " 2>/dev/null";
    BotGame tally(level, seed);
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        GameResult failed = tally.Result();
        failed.error = "cannot start " + game;
        return failed;
    }
    std::string line;
    std::array<char, 4096> buffer{};
    bool more = true;
    // A line longer than the buffer arrives in pieces and is collected until its newline. A last
    // line without one is never parsed. Testing more first avoids waiting for output that is no
    // longer needed.
    while (more && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) {
        line += buffer.data();
        if (line.empty() || line.back() != '\n') {
            continue;
        }
        const nlohmann::json snapshot = nlohmann::json::parse(line, nullptr, false);
        line.clear();
        if (snapshot.is_discarded()) {
            GameResult failed = tally.Result();
            // Earlier snapshots may already have set played, so it is reset to mark the whole game
            // as failed.
            failed.played = false;
            failed.error = "unreadable snapshot";
            return failed;
        }
        more = tally.Take(snapshot);
    }
    GameResult done = tally.Result();
    if (!done.played) {
        done.error = "no snapshot from " + game;
    }
    return done;
}
