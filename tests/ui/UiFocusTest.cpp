/*
 * Plays the panels with keys alone and checks which button has the focus, what Enter presses and
 * where Escape leads. Each test starts a running board, taps keys for one frame each and then
 * reads the focused button's name, the panels shown and the time scale. Leaving for level select
 * is seen by the fader's target, without waiting for the scene to load.
 */
#include "support/PanelFixture.h"

#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/ComponentOf.h"
#include "ui/HelpPanel.h"
#include "ui/LevelManager.h"
#include "ui/SceneFader.h"
#include "ui/UiFocus.h"

// The panels by keyboard or controller: focus moves among usable buttons, Enter presses, Escape goes back.
class UiFocusTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        WriteLevels({1});
        LevelManager::CurrentLevel = 1;
        ASSERT_TRUE(engine->StartScene("MainGameDessert"));
        Step(90);
    }
    // One key goes down and up again within a frame, as the host reports a tap.
    void Press(const std::string& key) {
        engine->input.PressKey(key);
        Step(1);
        // Released after the frame has run, so the step sees the key go down and the next Press
        // counts as a new one.
        engine->input.ReleaseKey(key);
    }
    std::string FocusedName() const {
        const Widget* button = ComponentOf<UiFocus>(Named("UiFocus")).Focused();
        // No focus gives an empty name, so a failed comparison prints which button was focused
        // instead of a pointer.
        return button ? button->Object().name : "";
    }
};

TEST_F(UiFocusTest, EscapeOnTheBoardPausesAndOnThePausePanelContinues) {
    Press("escape");
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(FocusedName(), "ContinueButton");
    EXPECT_TRUE(ButtonNamed("ContinueButton").focused);
    Press("escape");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(ButtonNamed("ContinueButton").focused);  // no ring is left on a closed panel
}

TEST_F(UiFocusTest, ArrowsAndTabWalkThePanelsButtonsInReadingOrderAndWrap) {
    Press("escape");
    // Focus starts on Continue, with Replay and Level Select after it. Two downs reach Level
    // Select, tab wraps round to Continue, and up wraps back to Level Select. Left and right step
    // through the same order, so Enter ends up pressing Level Select.
    const std::vector<std::pair<const char*, const char*>> steps{
        {"down", "PauseReplayButton"}, {"down", "PauseLevelSelectButton"},
        {"tab", "ContinueButton"},     {"up", "PauseLevelSelectButton"},
        {"left", "PauseReplayButton"}, {"right", "PauseLevelSelectButton"}};
    for (const auto& [key, expected] : steps) {
        Press(key);
        EXPECT_EQ(FocusedName(), expected) << key;
    }
    Press("enter");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Fader().fadingTo, "LevelSelect");
}

TEST_F(UiFocusTest, TheHiddenVideoButtonIsSkipped) {
    // Running out of lives brings up the game over panel. Its video button hides itself when no ad
    // is loaded, so two tabs go through the two buttons left and return to Replay.
    Cutter().Lifes = 0;
    Step(2);
    ASSERT_TRUE(Shown("GameOverPanel"));
    EXPECT_EQ(FocusedName(), "GameOverReplayButton");
    Press("tab");
    EXPECT_EQ(FocusedName(), "GameOverLevelSelectButton");
    Press("tab");
    EXPECT_EQ(FocusedName(), "GameOverReplayButton");
}

TEST_F(UiFocusTest, EscapeDoesNotPauseWhileThePauseButtonIsLocked) {
    // Escape on the board follows the state of the pause button, so locking the button locks the
    // key as well.
    ButtonNamed("PauseButton").interactable = false;
    Press("escape");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(UiFocusTest, TheHelpPageIsOnTopAndEnterClosesIt) {
    Press("escape");
    // The help page opens over the pause panel. Enter must close the upper one alone, and the
    // focus then falls back to the panel below.
    Map().helpPanel->Toggle();
    Step(1);
    EXPECT_EQ(FocusedName(), "CloseHelpButton");
    Press("enter");
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(FocusedName(), "ContinueButton");
}

TEST_F(UiFocusTest, ThePauseKeyPausesAndGoesOnButLeavesTheHelpPageToItsButton) {
    Press("pause");
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 0);
    Press("pause");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 1);
    // Opened straight from the board this time, so the pause key could either close the help page
    // or open the pause panel, and must do neither.
    Map().helpPanel->Toggle();
    Press("pause");
    EXPECT_TRUE(Shown("HelpPanel"));
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(UiFocusTest, ThePauseKeyDoesNothingOnTheEndPanelsWhereEscapeStillGoesBack) {
    // The lost level comes first, then the won one. Each round expects no fade target before
    // Escape, so the target left by the first round must be gone by the time Win has finished.
    for (const bool won : {false, true}) {
        const char* panel = won ? "LevelCompletePanel" : "GameOverPanel";
        if (won) {
            Win(1, "MainGameDessert");
        } else {
            Cutter().Lifes = 0;
            Step(2);
        }
        ASSERT_TRUE(Shown(panel));
        // The pause key is tried first, while the panel is still up, because Escape then closes
        // the panel and sets the fade target.
        Press("pause");
        EXPECT_TRUE(Shown(panel)) << panel;
        EXPECT_FALSE(Shown("PausePanel")) << panel;
        EXPECT_TRUE(Fader().fadingTo.empty()) << panel;
        Press("escape");
        EXPECT_FALSE(Shown(panel)) << panel;
        EXPECT_EQ(Fader().fadingTo, "LevelSelect") << panel;
    }
}
