/*
 * Runs one bot game as a child process and returns its summed-up result. The command's output is
 * read through a pipe, joined into full lines and parsed, and a BotGame tally decides when enough
 * has been seen. Nothing is kept between calls, so several threads can each run a game at the same
 * time.
 */
#include "ChildGame.h"

#include <array>
#include <cstdio>
#include <memory>

#include "app/BotGame.h"

GameResult ChildGame::Play(const std::string& game, int level, int seed) {
    const std::string command = "'" + game + "' sim --bot --level " + std::to_string(level) + " --seed " +
                                std::to_string(seed) + " --frames " + std::to_string(BotGame::kFrames) +
                                " --snapshot-every " + std::to_string(BotGame::kSnapshotEvery) +
                                " 2>/dev/null";
    BotGame tally(level, seed);
    // Every return path closes the pipe through pclose, which also waits for the child to end. The
    // deleter is not called when popen gave null.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        GameResult failed = tally.Result();
        failed.error = "cannot start " + game;
        return failed;
    }
    std::string line;
    std::array<char, 4096> buffer{};
    bool more = true;
    while (more && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) {
        line += buffer.data();
        if (line.empty() || line.back() != '\n') {
            continue;
        }
        // With exceptions turned off, bad JSON, including a blank line, comes back as a discarded
        // value and ends the game with an error.
        const nlohmann::json snapshot = nlohmann::json::parse(line, nullptr, false);
        line.clear();
        if (snapshot.is_discarded()) {
            GameResult failed = tally.Result();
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
