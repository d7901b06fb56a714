/*
 * Runs one bot game and turns what its runner prints back into a tally. Start has to succeed
 * before Step is called; each Step plays a frame and, if that frame printed a snapshot, feeds it
 * to both the progress share and the tally. Result joins the tally's outcome with any start error.
 */
#include "app/VerdictGame.h"

#include <algorithm>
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
    if (line.str().empty()) {
        return more;
    }
    const nlohmann::json snapshot = nlohmann::json::parse(line.str());
    Follow(snapshot);
    // The tally takes the snapshot before `more` is looked at, so the last frame's snapshot still
    // counts.
    return tally.Take(snapshot) && more;
}

void VerdictGame::Follow(const nlohmann::json& snapshot) {
    const float time = snapshot.value("time", 0.0f);
    const float left = snapshot.contains("player") ? snapshot["player"].value("timeLeft", 0.0f) : 0.0f;
    // Keeps 0/0 out of the share. At time 30 with 90 left it is 0.25; if a pickup makes that 120
    // left, 0.2 loses to the 0.25 held.
    if (time + left > 0) {
        share = std::max(share, time / (time + left));  // a time pickup holds the bar, never pulls it back
    }
}

GameResult VerdictGame::Result() const {
    GameResult result = tally.Result();
    result.error = error;
    return result;
}
