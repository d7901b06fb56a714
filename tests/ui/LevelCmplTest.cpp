/*
 * Shows the level-complete panel on a started board and checks what it logs, which stars it
 * enables and how they grow and pay out. Toggle with a positive count shows the panel and
 * activates that many stars, and with zero hides it; stepping the engine then carries the stars
 * through their wait, growth and landing. Some tests activate a single star by hand so that no
 * other star adds to the score.
 */
#include "support/PanelFixture.h"

#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/LevelCmpl.h"
#include "ui/LevelManager.h"
#include "ui/Star.h"

// The level-complete panel and its stars, driven directly on a running board.
class LevelCmplTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        WriteLevels({1});
        LevelManager::CurrentLevel = 1;
        ASSERT_TRUE(engine->StartScene("MainGameDessert"));
        Step(1);
    }
    LevelCmpl& Panel() const { return *Map().levelComplPanel; }
    Star& StarAt(size_t i) const { return *Panel().Stars.at(i); }
    // The panel up with no star earned, to drive one star by hand.
    Star& ShownStar(size_t i) {
        // Zero leaves each star disabled, so the caller's Activate is the only one at work and the
        // score is that star's alone.
        Panel().Toggle(0);
        return StarAt(i);
    }
    int Enabled() const {
        int n = 0;
        for (const Ref<Star>& s : Panel().Stars) {
            n += s->isEnabled ? 1 : 0;
        }
        return n;
    }
};

struct MilestoneCase {
    int level;
    std::vector<std::string> events;
};

class LevelCmplEvents : public LevelCmplTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(LevelCmplEvents, ShowingThePanelLogsTheCompletionAndTheLevelsMilestone) {
    // Replaces the level set in SetUp, after the board has started, so the log depends on this
    // number alone.
    LevelManager::CurrentLevel = GetParam().level;
    Panel().Toggle(1);
    EXPECT_EQ(analytics->Events(), GetParam().events);
}

// Levels 20 and 7 have no milestone and must log just the two common events; the comparison covers
// the whole list and its order.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCmplEvents,
    ::testing::Values(MilestoneCase{2, {"level_complete", "level_end", "completed_2_levels"}},
                      MilestoneCase{20, {"level_complete", "level_end"}},
                      MilestoneCase{7, {"level_complete", "level_end"}},
                      MilestoneCase{25, {"level_complete", "level_end", "completed_25_levels"}},
                      MilestoneCase{90, {"level_complete", "level_end", "completed_90_levels"}}));

TEST_F(LevelCmplTest, HidingWithZeroDisablesEveryStarAndLogsNothing) {
    Panel().Toggle(3);
    // At 60 frames a second this is 0.67 s: the first star has about landed, the second is about
    // to grow and the third still waits, so hiding has to reset stars at different stages.
    Step(40);
    const size_t logged = analytics->Events().size();
    Panel().Toggle(0);
    EXPECT_FALSE(Shown("LevelCompletePanel"));
    EXPECT_EQ(Enabled(), 0);
    EXPECT_EQ(analytics->Events().size(), logged);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(StarAt(i).CurrentScale(), 0) << i;
    }
}

TEST_F(LevelCmplTest, MoreStarsAskedThanThePanelHoldsActivatesThemAll) {
    Panel().Toggle(5);
    EXPECT_EQ(Enabled(), 3);
    // The stars are worth 200, 300 and 400 points in turn.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(StarAt(i).numStart, static_cast<float>(i + 1));
        EXPECT_EQ(StarAt(i).Score2Add, 100.0f * static_cast<float>(i + 1) + 100) << i;
    }
}

TEST_F(LevelCmplTest, OnlyTheStarsEarnedAnimate) {
    Panel().Toggle(2);
    Step(120);
    EXPECT_TRUE(StarAt(0).done);
    EXPECT_TRUE(StarAt(1).done);
    EXPECT_FALSE(StarAt(2).isEnabled);
    EXPECT_EQ(StarAt(2).CurrentScale(), 0);
    // The first two stars add 200 + 300.
    EXPECT_EQ(Player::Score, 500);
}

TEST_F(LevelCmplTest, TheBoardStartsWithEveryStarDisabled) {
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(StarAt(i).isEnabled) << i;
    }
}

// Star k waits k/3 s, then grows for 1/3 s along 4t - 3t^2, overshooting to 4/3 at t = 2/3.
TEST_F(LevelCmplTest, AStarGrowsAlongItsCurveOvershootsAndSettles) {
    Star& star = ShownStar(0);
    star.Activate(1);
    float peak = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step(1);
        peak = std::max(peak, star.CurrentScale());
        // The curve holds only during growth: a waiting star has no scale yet and a landed one is
        // set to exactly 1.
        if (star.t > 0 && !star.done) {
            EXPECT_FLOAT_EQ(star.CurrentScale(), Star::Curve(star.t));
        }
    }
    // Frames rarely hit t = 2/3 itself. With steps of 0.05 the sample at t = 0.65 gives 1.3325,
    // well inside the tolerance.
    EXPECT_NEAR(peak, 4 / 3.0f, 0.01f);
    EXPECT_TRUE(star.done);
    EXPECT_EQ(star.CurrentScale(), 1);
    EXPECT_EQ(Player::Score, 200);
}

TEST_F(LevelCmplTest, OneLongFrameWaitsGrowsAndLandsAStarAtOnce) {
    Star& star = ShownStar(2);
    star.Activate(3);
    // The third star needs 1 s of waiting and 1/3 s of growth, so a single frame of 1.5 s must
    // carry the leftover time from one phase to the next and still add its 400 points once.
    Step(1, 1.5f);
    EXPECT_TRUE(star.done);
    EXPECT_EQ(star.t, 1);
    EXPECT_EQ(Player::Score, 400);
}

TEST_F(LevelCmplTest, StarsStandStillWhileTimeIsStopped) {
    Star& star = ShownStar(0);
    star.Activate(1);
    Time::timeScale = 0;
    Step(120);
    // The star still holds the number Activate gave it, so none of its wait has been used up.
    EXPECT_EQ(star.numStart, 1);
    EXPECT_FALSE(star.done);
    EXPECT_EQ(Player::Score, 0);
}

TEST_F(LevelCmplTest, SetupLeavesTheRateButtonHidden) {
    Panel().SetupButtons();
    Panel().Toggle(1);
    EXPECT_FALSE(Named("RateButton").IsActive());
}
