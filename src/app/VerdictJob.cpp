/*
 * Plays bot games for seeds 1 to LevelVerdict::kSeeds, one at a time, in slices. Each pass of
 * Slice either plays a frame of the game under way or starts the next; a game that ends or fails
 * to start leaves its result in `played`. Once every seed has a result, the verdict is built from
 * them and later slices do nothing.
 */
#include "app/VerdictJob.h"

#include "app/SideGameScope.h"
#include "app/VerdictGame.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

VerdictJob::VerdictJob(const std::string& levelText, int lvl, fs::path exeDir, fs::path assetsRoot, Now clock)
    : level(lvl), executableDir(std::move(exeDir)), assets(std::move(assetsRoot)), now(std::move(clock)) {
    if (!folder.Path().empty()) {
        levelFile = folder.Path() / kFileName;
    }
    if (levelFile.empty() || !TextFile::WriteAtomically(levelFile, levelText)) {
        writeError = "the level could not be written to a temporary file";
    }
}

VerdictJob::~VerdictJob() {
    EndGame();
}

long VerdictJob::Slice(const VerdictService::Budget& budget) {
    const Clock::time_point began = now();
    long frames = 0;
    while (!verdict) {
        if (game) {
            PlayFrame();
            ++frames;
        } else {
            StartNextGame();  // a board scene to build: as much as many frames
        }
        // Checked after the work, so even the smallest budget gets one start or one frame done. A
        // limit of 0 is off; with both at 0 the loop runs on to the verdict.
        if (Spent(budget, frames, began)) {
            break;
        }
    }
    return frames;
}

void VerdictJob::PlayFrame() {
    bool more = false;
    {
        // The inner block ends this scope before EndGame destroys the engine it was given.
        const SideGameScope inside(game->GetEngine());
        more = game->Step();
    }
    if (!more) {
        played.push_back(game->Result());
        EndGame();
    }
}

bool VerdictJob::Spent(const VerdictService::Budget& budget, long frames, Clock::time_point began) const {
    const std::chrono::duration<double, std::milli> spent = now() - began;
    return (budget.frames > 0 && frames >= budget.frames) ||
           (budget.milliseconds > 0 && spent.count() >= budget.milliseconds);
}

float VerdictJob::Progress() const {
    if (verdict) {
        return 1;
    }
    const float current = game ? game->Share() : 0;
    return (static_cast<float>(played.size()) + current) / LevelVerdict::kSeeds;
}

void VerdictJob::StartNextGame() {
    if (static_cast<int>(played.size()) == LevelVerdict::kSeeds) {
        Finish();
        return;
    }
    const int seed = static_cast<int>(played.size()) + 1;
    // With no level file each seed gets a failed result, so the verdict still receives its full
    // count of games.
    if (!writeError.empty()) {
        GameResult unwritten;
        unwritten.level = level;
        unwritten.seed = seed;
        unwritten.error = writeError;
        played.push_back(unwritten);
        return;
    }
    const PlayState::Scope keep(PlayState::Current());  // a new engine's state comes into play at its making
    game = std::make_unique<VerdictGame>(levelFile, level, seed, executableDir, assets);
    if (!game->Start(SimRunner::Company::BesideAGame)) {
        played.push_back(game->Result());
        EndGame();
    }
}

void VerdictJob::EndGame() {
    if (game) {
        const SideGameScope inside(game->GetEngine());  // its objects go quietly, in their own game
        game.reset();
    }
}

void VerdictJob::Finish() {
    verdict.emplace(std::move(played));
}
