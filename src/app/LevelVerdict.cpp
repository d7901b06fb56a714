/*
 * Plays a level with the bot once per seed, from 1 to `kSeeds`, and rates it from the averages.
 * `Play` gathers one result per seed through `PlayOne`, the constructor works out the means, and
 * `Rating` compares them with the two thresholds.
 */
#include "app/LevelVerdict.h"

#include "app/VerdictGame.h"

LevelVerdict::LevelVerdict(std::vector<GameResult> played)
    : games(std::move(played)), means(GameMeans::Of(games)) {}

LevelVerdict LevelVerdict::Play(const std::filesystem::path& levelFile, int level,
                                const std::filesystem::path& executableDir) {
    // One after another: the games share the process's log and localisation, which are not made for
    // threads.
    std::vector<GameResult> played;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        played.push_back(PlayOne(levelFile, level, seed, executableDir));
    }
    return LevelVerdict(std::move(played));
}

GameResult LevelVerdict::PlayOne(const std::filesystem::path& levelFile, int level, int seed,
                                 const std::filesystem::path& executableDir) {
    VerdictGame game(levelFile, level, seed, executableDir);
    // A game that fails to start is not stepped but still yields a result, so every seed has its
    // entry.
    if (game.Start(SimRunner::Company::Alone)) {
        while (game.Step()) {
        }
    }
    return game.Result();
}

VerdictService::Word LevelVerdict::Rating() const {
    // Tested before the time, because with no wins the mean win time is 0 and would pass for too
    // easy.
    if (means.wins < kTooHardBelow) {
        return VerdictService::Word::TooHard;
    }
    return means.winTime < kTooEasyUnder ? VerdictService::Word::TooEasy : VerdictService::Word::Fair;
}

const char* LevelVerdict::WordFor(VerdictService::Word word) {
    switch (word) {
        case VerdictService::Word::TooHard: return "too hard";
        case VerdictService::Word::TooEasy: return "too easy";
        case VerdictService::Word::Fair: break;
    }
    return "fair";
}
