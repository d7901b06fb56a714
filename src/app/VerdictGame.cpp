#include "app/VerdictGame.h"

#include <nlohmann/json.hpp>
#include <sstream>

VerdictGame::VerdictGame(const std::filesystem::path& levelFile, int level, int seed,
                         const std::filesystem::path& executableDir, const std::filesystem::path& assets)
    : runner(OptionsFor(levelFile, level, seed, assets), executableDir), tally(level, seed) {}

SimOptions VerdictGame::OptionsFor(const std::filesystem::path& levelFile, int level, int seed,
                                   const std::filesystem::path& assets) {
    SimOptions options;
    options.level = level;
    options.levelFile = levelFile.string();
    options.seed = static_cast<unsigned>(seed);
    options.frames = BotGame::kFrames;
    options.snapshotEvery = BotGame::kSnapshotEvery;
    options.bot = true;
    options.assets = assets.string();
    return options;
}

bool VerdictGame::Start(SimRunner::Company company) {
    std::ostringstream quiet;
    if (runner.Start(quiet, company) != 0) {
        error = "the level did not start: " + quiet.str();
        return false;
    }
    return true;
}

bool VerdictGame::Step() {
    std::ostringstream line;
    const bool more = runner.StepFrame(line);
    ++frames;
    if (!line.str().empty() && !tally.Take(nlohmann::json::parse(line.str()))) {
        return false;
    }
    return more;
}

GameResult VerdictGame::Result() const {
    GameResult result = tally.Result();
    result.error = error;
    return result;
}
