/*
 * Checks that a level's verdict, worked out a slice at a time, matches the one LevelVerdict::Play
 * gives in one go, keeps to its budget and leaves the game around it as it was. The tests drive
 * the work themselves: a VerdictJob is sliced until its verdict is set, and BackgroundVerdicts is
 * pumped until it stops running. A sim run with a verdict beside it is then compared, snapshot by
 * snapshot, with one that plays alone. The localization reader is shared by the whole process, so
 * the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/BackgroundVerdicts.h"
#include "app/LevelVerdict.h"
#include "app/SimRunner.h"
#include "app/VerdictJob.h"
#include "platform/Engine.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"
#include "support/VerdictPanelScene.h"

namespace fs = std::filesystem;

namespace {
// The first number is milliseconds, the second frames, and a 0 leaves that side without a limit.
// Counting frames alone keeps the slices the same on a slow machine and a fast one.
constexpr VerdictService::Budget kQuickSlice{0, 500};

std::string ShippedText(int level) {
    std::string text;
    EXPECT_TRUE(
        TextFile::Read(fs::path(VELNA_SOURCE_ASSETS) / "Levels" / (std::to_string(level) + ".json"), &text));
    return text;
}

std::string CustomText() {
    return VerdictPanelScene::QuickBoard().FileText();
}

VerdictJob MakeJob(const std::string& text, int level) {
    return VerdictJob(text, level, VELNA_EXECUTABLE, VELNA_SOURCE_ASSETS);
}

// Slices until the verdict is in; the frames each slice played.
std::vector<long> PlayOut(VerdictJob& job, const VerdictService::Budget& budget) {
    std::vector<long> slices;
    // There is no limit on the rounds, so this ends only because each slice moves the job on.
    while (!job.Verdict()) {
        slices.push_back(job.Slice(budget));
    }
    return slices;
}

class BackgroundVerdictTest : public testing::Test {
protected:
    void TearDown() override { LocalizationReader::Shared().Reset(); }
};

TEST_F(BackgroundVerdictTest, TheJobGivesTheVerdictCheckLevelGivesForTheSameFile) {
    for (const auto& [name, text, level] :
         {std::tuple{"shipped level 1", ShippedText(1), 1}, std::tuple{"custom", CustomText(), 2}}) {
        const TempDirectory dir;
        const fs::path file = dir.Path() / "level.json";
        ASSERT_TRUE(TextFile::WriteAtomically(file, text));
        // The reference reads a file while the job takes the text itself, so the same text is
        // written out first.
        const LevelVerdict expected = LevelVerdict::Play(file, level, VELNA_EXECUTABLE);

        VerdictJob job = MakeJob(text, level);
        PlayOut(job, kQuickSlice);
        const LevelVerdict& got = *job.Verdict();
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(got.Games().size(), expected.Games().size()) << name;
        for (size_t i = 0; i < got.Games().size(); ++i) {
            const GameResult& a = got.Games()[i];
            const GameResult& b = expected.Games()[i];
            EXPECT_TRUE(a.played) << name << " seed " << b.seed << ": " << a.error;
            EXPECT_EQ(a.seed, b.seed) << name;
            EXPECT_EQ(a.won, b.won) << name << " seed " << b.seed;
            EXPECT_EQ(a.winTime, b.winTime) << name << " seed " << b.seed;
            EXPECT_EQ(a.livesUsed, b.livesUsed) << name << " seed " << b.seed;
            EXPECT_EQ(a.stars, b.stars) << name << " seed " << b.seed;
        }
        EXPECT_STREQ(got.Word(), expected.Word()) << name;
        // Two runs that lost every game would agree as well, so at least one win is needed for the
        // times and stars to mean anything.
        EXPECT_GT(got.Means().wins, 0) << name << ": the bot played, and won";
        EXPECT_FLOAT_EQ(job.Progress(), 1);
    }
}

TEST_F(BackgroundVerdictTest, EachSliceKeepsToItsBudget) {
    VerdictJob byFrames = MakeJob(CustomText(), 2);
    const std::vector<long> slices = PlayOut(byFrames, {0, 25});
    ASSERT_GT(slices.size(), 5u);
    // The last slice is left out because it holds only the frames that remained, anything up to
    // 25.
    for (size_t i = 0; i + 1 < slices.size(); ++i) {
        EXPECT_EQ(slices[i], 25) << "slice " << i;
    }
    EXPECT_LE(slices.back(), 25);

    // A clock that moves one millisecond each time it is read: a 4 ms slice has room for 4 frames.
    auto now = VerdictJob::Clock::time_point();
    // The lambda keeps a reference to `now`, so `now` has to be declared before the job and
    // outlive it.
    VerdictJob byClock(CustomText(), 2, VELNA_EXECUTABLE, VELNA_SOURCE_ASSETS, [&now] {
        now += std::chrono::milliseconds(1);
        return now;
    });
    EXPECT_EQ(byClock.Slice({4, 0}), 3) << "setting the first game up took a step";
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(byClock.Slice({4, 0}), 4) << "slice " << i;
    }
    // However slow the frames, a slice plays one, so the verdict moves on.
    EXPECT_EQ(byClock.Slice({0.5, 0}), 1);
}

TEST_F(BackgroundVerdictTest, ACancelMidwayLeavesNothingBehind) {
    // The engine is made first, so its state is the one in play when the job starts. The checks
    // compare addresses, since another state with equal contents would be just as wrong.
    Engine game;
    const PlayState& inPlay = game.State();
    fs::path file;
    {
        VerdictJob job = MakeJob(ShippedText(1), 1);
        // The path is copied out now because it is looked up again after the job is destroyed.
        file = job.LevelFile();
        float before = job.Progress();
        // At most 30 x 100 = 3000 frames are played: enough to pass a tenth of the work, too few
        // to finish it.
        for (int i = 0; i < 30; ++i) {
            job.Slice({0, 100});
            EXPECT_GE(job.Progress(), before);
            before = job.Progress();
        }
        EXPECT_TRUE(fs::exists(file));
        EXPECT_GT(job.Progress(), 0.1f);
        EXPECT_LT(job.Progress(), 1);
        EXPECT_FALSE(job.Verdict());
        EXPECT_EQ(&PlayState::Current(), &inPlay) << "the state in play between slices";
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.parent_path()));
    EXPECT_EQ(&PlayState::Current(), &inPlay);
}

TEST_F(BackgroundVerdictTest, TheServiceDropsItsVerdictOnCancelAndOnANewStart) {
    BackgroundVerdicts verdicts(VELNA_EXECUTABLE, VELNA_SOURCE_ASSETS);
    verdicts.Start(CustomText(), 2);
    EXPECT_TRUE(verdicts.Running());
    while (verdicts.Running()) {
        EXPECT_FALSE(verdicts.Result());
        verdicts.Pump(kQuickSlice);
    }
    ASSERT_TRUE(verdicts.Result());
    const VerdictService::Report& report = *verdicts.Result();
    EXPECT_EQ(report.games.size(), static_cast<size_t>(LevelVerdict::kSeeds));
    EXPECT_TRUE(report.error.empty()) << report.error;
    EXPECT_GT(report.wins, 0);
    EXPECT_GT(report.meanWinTime, 0);
    EXPECT_FLOAT_EQ(verdicts.Progress(), 1);

    verdicts.Start(ShippedText(1), 1);
    // The old result has to go at the start itself, before any pump, or a panel could show it for
    // the new board.
    EXPECT_FALSE(verdicts.Result()) << "the verdict of the board before";
    verdicts.Pump(kQuickSlice);
    EXPECT_GT(verdicts.Progress(), 0);
    verdicts.Cancel();
    EXPECT_FALSE(verdicts.Running());
    EXPECT_FALSE(verdicts.Result());
    EXPECT_FLOAT_EQ(verdicts.Progress(), 0);
}

TEST_F(BackgroundVerdictTest, ALevelTheGameCannotLoadIsReportedNotPlayed) {
    BackgroundVerdicts verdicts(VELNA_EXECUTABLE, VELNA_SOURCE_ASSETS);
    // This is valid JSON but no board, so the refusal comes from reading the level. It still ends
    // in a result, with the error set and no wins.
    verdicts.Start("{\"data\": [1, 2, 3]}", 1);
    while (verdicts.Running()) {
        verdicts.Pump(kQuickSlice);
    }
    ASSERT_TRUE(verdicts.Result());
    EXPECT_FALSE(verdicts.Result()->error.empty());
    EXPECT_EQ(verdicts.Result()->wins, 0);
}

// A sim run's snapshots, and the language the process shows at its end; with `verdictOf`, the bot
// tests that level in the background from the first frame.
struct SimRun {
    std::vector<nlohmann::json> snapshots;
    std::string language;
};

SimRun RunSim(const std::string& verdictOf = {}) {
    SimOptions options;
    options.level = 3;
    options.seed = 5;
    options.bot = true;
    options.frames = 600;
    options.snapshotEvery = 20;
    options.language = "french";
    options.assets = VELNA_SOURCE_ASSETS;
    SimRunner runner(options, VELNA_EXECUTABLE);
    std::ostringstream err;
    EXPECT_EQ(runner.Start(err), 0) << err.str();
    if (!verdictOf.empty()) {
        // Nothing in this function pumps the service: stepping the run's own frames is what moves
        // the verdict on.
        runner.GetEngine().GetVerdicts()->Start(verdictOf, 1);
    }
    SimRun run;
    std::ostringstream out;
    while (runner.StepFrame(out)) {
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.snapshots.push_back(nlohmann::json::parse(line));
    }
    run.language = LocalizationReader::Shared().Language();
    return run;
}

TEST_F(BackgroundVerdictTest, ASimRunPlaysTheSameWithAVerdictInTheBackground) {
    const SimRun alone = RunSim();
    const SimRun beside = RunSim(ShippedText(1));
    ASSERT_EQ(alone.snapshots.size(), beside.snapshots.size());
    bool sawRunning = false;
    for (size_t i = 0; i < alone.snapshots.size(); ++i) {
        nlohmann::json a = alone.snapshots[i];
        nlohmann::json b = beside.snapshots[i];
        // The copy is not const, so a missing key reads as null here just like a null one.
        EXPECT_TRUE(a["verdict"].is_null());
        // value() throws on anything but an object, so every snapshot of this run has to carry a
        // verdict object.
        sawRunning = sawRunning || b["verdict"].value("running", false);
        // The verdict is the one expected difference, so it is taken out of both before the texts
        // are compared.
        a.erase("verdict");
        b.erase("verdict");
        ASSERT_EQ(a.dump(), b.dump()) << "snapshot " << i;
    }
    EXPECT_TRUE(sawRunning);
    const nlohmann::json& last = beside.snapshots.back()["verdict"];
    ASSERT_TRUE(last.is_object()) << "a sim run shows the verdict once it is in";
    EXPECT_FALSE(last["running"]);
    EXPECT_EQ(last["of"], LevelVerdict::kSeeds);
    // The count and the word belong to level 1 as the bot plays it now; a change to the board, the
    // bot or the rules can move them.
    EXPECT_EQ(last["won"], 5);
    EXPECT_EQ(last["word"], "fair");
    EXPECT_EQ(beside.language, alone.language) << "the player's language stays";
    EXPECT_EQ(alone.language, "french");
}
}  // namespace
