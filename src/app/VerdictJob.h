#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameResult.h"
#include "app/LevelVerdict.h"
#include "platform/TempDirectory.h"
#include "platform/VerdictService.h"

class VerdictGame;

// The games of `LevelVerdict` on a level file's text, one after another on engines of their own, played
// a slice at a time beside the game in play, whose state stays as it was. The text waits in a
// temporary file of the job's own, gone with the job.
class VerdictJob {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    VerdictJob(const std::string& levelText, int level, std::filesystem::path executableDir,
               std::filesystem::path assets, Now now = Clock::now);
    ~VerdictJob();
    VerdictJob(const VerdictJob&) = delete;
    VerdictJob& operator=(const VerdictJob&) = delete;

    // Plays on until the budget is spent or the verdict is in; the game frames it played. A slice that
    // starts a game may play none.
    long Slice(const VerdictService::Budget& budget);
    // The games done and the share of the one under way, 0..1.
    float Progress() const;
    const std::optional<LevelVerdict>& Verdict() const { return verdict; }
    const std::filesystem::path& LevelFile() const { return levelFile; }

private:
    static constexpr const char* kFileName = "level.json";

    bool Spent(const VerdictService::Budget& budget, long played, Clock::time_point began) const;
    // The game under way one frame on, and taken down once its outcome is known.
    void PlayFrame();
    // The next seed's game started, or its failure (and, after the last seed, the verdict) taken down.
    void StartNextGame();
    void EndGame();
    void Finish();

    TempDirectory folder;  // first: it outlives the games that read from it
    std::filesystem::path levelFile;
    std::string writeError;
    int level;
    std::filesystem::path executableDir;
    std::filesystem::path assets;
    Now now;
    std::vector<GameResult> played;
    std::unique_ptr<VerdictGame> game;
    std::optional<LevelVerdict> verdict;
};
