/*
 * Works out how the bot fares on a level a slice at a time: starting builds a job, each pump gives
 * it one budgeted slice, and the finished verdict is flattened into a report. The job and the
 * report are never held together, so a running job, a finished report and an idle service are told
 * apart by which of the two is set.
 */
#include "app/BackgroundVerdicts.h"

#include "app/LevelVerdict.h"
#include "platform/Engine.h"

namespace fs = std::filesystem;

BackgroundVerdicts::BackgroundVerdicts(fs::path exeDir, fs::path assetsRoot, VerdictJob::Now clock)
    : executableDir(std::move(exeDir)), assets(std::move(assetsRoot)), now(std::move(clock)) {}

void BackgroundVerdicts::Start(const std::string& levelText, int level) {
    Cancel();
    job = std::make_unique<VerdictJob>(levelText, level, executableDir, assets, now);
}

void BackgroundVerdicts::Cancel() {
    job.reset();
    result.reset();
}

float BackgroundVerdicts::Progress() const {
    if (job) {
        return job->Progress();
    }
    return result ? 1.0f : 0.0f;
}

void BackgroundVerdicts::Pump(const Budget& budget) {
    if (!job) {
        return;
    }
    job->Slice(budget);
    if (job->Verdict()) {
        // The report is built before the job is dropped, because the verdict is read through the
        // job.
        result = ReportOf(*job->Verdict());
        job.reset();
    }
}

void BackgroundVerdicts::PlayBetweenFrames(Engine& engine, bool fixedFrames) {
    if (VerdictService* verdicts = engine.GetVerdicts()) {
        verdicts->Pump(fixedFrames ? kFixedSlice : kFrameSlice);
    }
}

VerdictService::Report BackgroundVerdicts::ReportOf(const LevelVerdict& verdict) {
    Report report;
    for (const GameResult& g : verdict.Games()) {
        report.games.push_back({g.seed, g.won, g.winTime, g.livesUsed, g.stars});
        // The first game with an error names it for the whole report; errors of later games are
        // left out.
        if (report.error.empty()) {
            report.error = g.error;
        }
    }
    const GameMeans& means = verdict.Means();
    report.wins = means.wins;
    report.meanWinTime = means.winTime;
    report.meanLivesUsed = means.livesUsed;
    report.meanStars = means.stars;
    report.word = verdict.Rating();
    return report;
}
