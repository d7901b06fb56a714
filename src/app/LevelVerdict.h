#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameMeans.h"
#include "app/GameResult.h"
#include "platform/VerdictService.h"

// The built-in bot's word on a level: the games it played on the first seeds, each on an engine of its
// own, and whether the level is too hard or too easy.
class LevelVerdict {
public:
    static constexpr int kSeeds = VerdictService::kGames;
    static constexpr int kTooHardBelow = 2;        // wins
    static constexpr float kTooEasyUnder = 15.0f;  // seconds to win, on average

    explicit LevelVerdict(std::vector<GameResult> played);

    // Plays the level file as level `level` (its number sets the speed curve and the difficulty).
    static LevelVerdict Play(const std::filesystem::path& levelFile, int level,
                             const std::filesystem::path& executableDir);
    // One game, snapshots read as `sim --bot` prints them, on an engine that lives as long as the game.
    static GameResult PlayOne(const std::filesystem::path& levelFile, int level, int seed,
                              const std::filesystem::path& executableDir);

    const std::vector<GameResult>& Games() const { return games; }
    const GameMeans& Means() const { return means; }
    VerdictService::Word Rating() const;
    // "too hard", "too easy" or "fair".
    const char* Word() const { return WordFor(Rating()); }
    static const char* WordFor(VerdictService::Word word);

private:
    std::vector<GameResult> games;
    GameMeans means;
};
