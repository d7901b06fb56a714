#include "app/LevelVerdict.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/BotGame.h"
#include "app/SimRunner.h"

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
    SimOptions options;
    options.level = level;
    options.levelFile = levelFile.string();
    options.seed = static_cast<unsigned>(seed);
    options.frames = BotGame::kFrames;
    options.snapshotEvery = BotGame::kSnapshotEvery;
    options.bot = true;
    SimRunner runner(options, executableDir);
    BotGame tally(level, seed);
    std::ostringstream quiet;
    if (runner.Start(quiet) != 0) {
        GameResult failed = tally.Result();
        failed.error = "the level did not start: " + quiet.str();
        return failed;
    }
    bool more = true;
    while (more) {
        std::ostringstream line;
        const bool frames = runner.StepFrame(line);
        if (!line.str().empty()) {
            more = tally.Take(nlohmann::json::parse(line.str()));
        }
        more = more && frames;
    }
    return tally.Result();
}

const char* LevelVerdict::Word() const {
    if (means.wins < kTooHardBelow) {
        return "too hard";
    }
    return means.winTime < kTooEasyUnder ? "too easy" : "fair";
}
