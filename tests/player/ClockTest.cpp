/*
 * Drives the player's clock, score, bonuses and end-of-level flights through whole engine frames,
 * then checks the shared Player values, the HUD labels and the sounds. SetUp lands a cutter and
 * gives its tick source a clip. After that a test sets static Player fields or hands out a bonus,
 * and calls Step so the frame logic can take the change in. A recording audio device lets sound
 * tests count starts and stops.
 */
#include "support/BoardFixture.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "presentation/AudioManager.h"
#include "support/ComponentOf.h"
#include "ui/SceneFader.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
}

// A landed, idle cutter on the open strip board.
class ClockTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StartLanded(StripLevel());
        // A clip of one sample is enough: the tests look at whether it plays and count its starts
        // by the name "tick".
        P().timeClip = std::make_shared<const AudioClip>(AudioClip{"tick", 22050, {0.0f}});
        P().TimeAudioSrc->clip = P().timeClip;
    }
    Player& P() { return Cutter(); }
    bool Ticking() { return P().TimeAudioSrc->IsPlaying(); }
    std::string Label(const char* name) {
        return ComponentOf<Text>(*engine->ActiveScene()->Find(name)).text;
    }
};

TEST_F(ClockTest, TimePickupsTopTheClockUpToSixty) {
    // 55 + 10 would be 65; the clock is cut to 60, and the same frame then takes its own length
    // off.
    Player::TimeLeft = 55;
    Player::PlayerTime->GetBonus(10);
    Step(1);
    EXPECT_FLOAT_EQ(Player::TimeLeft, 60 - kDt);
}

TEST_F(ClockTest, LabelsShowTheNearestWholeSecond) {
    P().Reset();
    // A frame of zero length refreshes the labels without moving the clock, so the exact values
    // set here are what gets shown.
    Step(1, 0);
    EXPECT_EQ(Label("TimeLabel"), "60");
    Player::TimeLeft = 9.6f;
    Step(1, 0);
    EXPECT_EQ(Label("TimeLabel"), "10");
    EXPECT_EQ(Label("LivesLabel"), "3");
    Player::Score = 1234;
    Step(1, 0);
    EXPECT_EQ(Label("ScoreLabel"), "1234");
}

TEST_F(ClockTest, TheWinningCapturesPointsReachTheHudBeforeThePanelCoversIt) {
    P().AcceptMoveCmd("Up");  // one trail up the middle of the open strip board fills all of it
    // The limit of 400 frames ends the loop if the level is never completed, and the assertion
    // below then reports it.
    for (int frame = 0; frame < 400 && !Map().isLevelCompl; ++frame) {
        Step(1);
    }
    ASSERT_TRUE(Map().isLevelCompl);
    ASSERT_GT(Player::Score, 0);
    // No further Step comes before this, so the label has to be updated in the very frame that
    // wins the level.
    EXPECT_EQ(Label("ScoreLabel"), std::to_string(Player::Score));
}

TEST_F(ClockTest, TheTickSoundingStaysOnlyAtTenSecondsOrLess) {
    Player::TimeLeft = 30;
    Step(1);
    EXPECT_FALSE(Ticking());
    Player::TimeLeft = 9;
    // Half a second brings the clock to 8.5, so the bonus of 10 lifts it to about 18.5.
    Step(30);
    EXPECT_TRUE(Ticking());
    Player::PlayerTime->GetBonus(10);  // back above 10: it stops
    Step(1);
    EXPECT_FALSE(Ticking());
    Player::TimeLeft = 9;
    Step(2);
    ASSERT_TRUE(Ticking());
    // The clock is still under 10 here, so the silence comes from the pause and not from the time
    // left.
    P().PauseTikTokSounds();  // a panel opens
    Step(5);
    EXPECT_FALSE(Ticking());
}

TEST_F(ClockTest, TheTickStartsOnceWhenTheClockReachesTenAndOnlyWithEffectsOn) {
    auto& recorder = static_cast<RecordingAudioDevice&>(engine->Audio());
    for (const int soundOn : {1, 0}) {
        AudioManager::SoundOn = soundOn;
        P().Reset();
        Player::TimeLeft = 12;
        recorder.Clear();
        Step(300);  // from 12 s down past 10 s to 7 s
        // SoundOn doubles as the expected count: one start in all 300 frames with effects on, none
        // with them off.
        EXPECT_EQ(recorder.Count("start", "tick"), soundOn) << "sound " << soundOn;
        EXPECT_EQ(recorder.Count("stop", ""), 0) << "sound " << soundOn;
        EXPECT_EQ(Ticking(), soundOn == 1);
    }
}

TEST_F(ClockTest, AfterAContinueTheTickStaysSilentUntilThePauseIsLifted) {
    // Less than one frame of 1/60 s, so the clock runs out at once.
    Player::TimeLeft = 0.01f;
    Step(3);
    ASSERT_EQ(Player::State, Player::cmGameOver);
    P().RewardContinueLevel();
    // Cleared by hand so that the frames that follow run the game's logic again.
    BaseMap::StopLogic = false;
    Step(80);
    Player::TimeLeft = 9;
    Step(5);
    EXPECT_FALSE(Ticking());
    P().TitTokPaused = false;  // the pause panel's continue
    Step(1);
    EXPECT_TRUE(Ticking());
}

TEST_F(ClockTest, TwoScorePickupsInOneFrameCountOnce) {
    Player::Score = 10;
    Player::PlayerScoreBonus->GetBonus(100);
    Player::PlayerScoreBonus->GetBonus(100);
    Step(2);
    // The second bonus overwrites the first instead of adding to it: 10 + 100, not 210.
    EXPECT_EQ(Player::Score, 110);
}

TEST_F(ClockTest, TimedBonusesReplaceEachOtherAndRunOutAfterTenSeconds) {
    Player::PlayerSpeed->GetBonus(1.25f, 10);
    Step(180);
    Player::PlayerSpeed->GetBonus(0.5f, 10);
    // The second bonus starts its own 10 s, which is 600 frames. After 599 it must still hold,
    // though the first one's time has long passed; three more frames carry it over the end.
    Step(599);
    EXPECT_FLOAT_EQ(Player::PlayerSpeed->Value, 0.5f);
    Step(3);
    EXPECT_FLOAT_EQ(Player::PlayerSpeed->Value, 1.0f);
    EXPECT_TRUE(Player::PossibleToGetBonus());
    for (const Player::STATE s : {Player::cmBorning, Player::cmDestruction, Player::cmAwaitBorning,
                                  Player::cmLevelCompleted, Player::cmGameOverPrepare, Player::cmGameOver,
                                  Player::cmGameCompleted}) {
        Player::State = s;
        EXPECT_FALSE(Player::PossibleToGetBonus()) << s;
    }
}

TEST_F(ClockTest, SingleUseSlotsGiveTheirAmountOnce) {
    SingleUseBonusData slot;
    slot.Reset();
    EXPECT_EQ(slot.GetValue(), 0);
    slot.GetBonus(7);
    EXPECT_EQ(slot.GetValue(), 7);
    EXPECT_EQ(slot.GetValue(), 0);
    // Reading uses up the amount but leaves Value as it was, so Value does not tell whether the
    // bonus is still waiting.
    EXPECT_EQ(slot.Value, 7);
    BonusData timed;
    timed.Reset();
    // A timed bonus resets to 1, the neutral factor, and a single-use one to 0.
    EXPECT_EQ(timed.Value, 1);
}

TEST_F(ClockTest, AWonLevelLiftsTheCutterEvenUnderThePanel) {
    P().OnLevelCompl();
    BaseMap::StopLogic = true;
    EXPECT_EQ(Player::TimeLeft, 60);
    EXPECT_EQ(Player::TimeTotal, 0);
    // Two seconds with the logic stopped: the lift has to run regardless of StopLogic.
    Step(120);
    EXPECT_GE(P().GetTransform().position.y, 10.0f);
    EXPECT_LT(P().GetTransform().position.y, 10.2f);
    EXPECT_EQ(Player::State, Player::cmLevelCompleted);
}

TEST_F(ClockTest, TheCelebrationFlightEndsAtLevelSelectWithFireworksOnTheWay) {
    P().SetGameCompleted();
    int fireworks = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step(1);
        for (GameObject* o : engine->ActiveScene()->FindAllWithTag("")) {
            // Matches names that begin with "firework" and looks at those at height 6 exactly, to
            // check where they appear.
            if (o->name.rfind("firework", 0) == 0 && o->transform.position.y == 6) {
                const Vec3 p = o->transform.position;
                ASSERT_GE(p.x, 3);
                ASSERT_LT(p.x, 60);
                ASSERT_GE(p.z, 3);
                ASSERT_LT(p.z, 44);
            }
        }
    }
    for (GameObject* o : engine->ActiveScene()->FindAllWithTag("")) {
        // Counted once after the flight, so fireworks that have already gone are left out.
        fireworks += o->name.rfind("firework", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(fireworks, 19);  // one about every half second, each lasting 10 s
    EXPECT_LE(fireworks, 21);
    EXPECT_FALSE(SceneFader::isFading);
    Step(2);
    EXPECT_TRUE(SceneFader::isFading);  // past 20 s the board heads for level select
    const Vec3 p = P().GetTransform().position;
    EXPECT_GT(p.y, 15);
}
