#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/VerdictJob.h"
#include "platform/VerdictService.h"

class Engine;

// The bot's verdicts of a game: one job at a time, played in slices between the frames the host shows.
class BackgroundVerdicts : public VerdictService {
public:
    // A window's or a page's frame spends this much of its time on the verdict, so it keeps its rate.
    static constexpr Budget kFrameSlice{4.0, 0};
    // A run in fixed frames (`sim`, a script) plays as many game frames each frame, whatever the
    // machine, so it comes out the same every time.
    static constexpr Budget kFixedSlice{0, 60};

    BackgroundVerdicts(std::filesystem::path executableDir, std::filesystem::path assets,
                       VerdictJob::Now now = VerdictJob::Clock::now);

    void Start(const std::string& levelText, int level) override;
    void Cancel() override;
    bool Running() const override { return job != nullptr; }
    float Progress() const override;
    const std::optional<Report>& Result() const override { return result; }
    void Pump(const Budget& budget) override;

    // A host's call after each frame it plays: one slice of the engine's verdict, if one is under way.
    static void PlayBetweenFrames(Engine& engine, bool fixedFrames);
    static Report ReportOf(const LevelVerdict& verdict);

private:
    std::filesystem::path executableDir;
    std::filesystem::path assets;
    VerdictJob::Now now;
    std::unique_ptr<VerdictJob> job;
    std::optional<Report> result;
};
