/*
 * Runs the game's panels on a started board and checks what showing and hiding them does to the
 * clock, to the card's drawn size and to presses aimed at the HUD. The tests drive panels through
 * Toggle or through clicks on named buttons, and move time on with Step. Time::timeScale is shared
 * by all of them, so several tests set it by hand to tell which call writes it.
 */
#include "support/PanelFixture.h"

#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiLayout.h"
#include "services/VideoBntAdmob.h"
#include "support/ComponentOf.h"
#include "support/PageLikeApp.h"
#include "ui/GameCmpPanel.h"
#include "ui/GameOverDlg.h"
#include "ui/HelpPanel.h"
#include "ui/LevelManager.h"
#include "ui/PanelPop.h"
#include "ui/PauseMenu.h"

#include <functional>

// The panels' own behaviour on a running board: time scale, the scale-in, the ad button.
class PanelLifecycleTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The level file and the level number are in place before the scene starts. The 90 frames
        // then let the board run for a second and a half before a test body begins.
        WriteLevels({1});
        LevelManager::CurrentLevel = 1;
        ASSERT_TRUE(engine->StartScene("MainGameDessert"));
        Step(90);
    }
};

TEST_F(PanelLifecycleTest, ThePauseAndHelpPanelsStopTimeAndGiveItBack) {
    PauseMenu& pause = *Map().pausePanel;
    HelpPanel& help = *Map().helpPanel;
    // The two panels are of different types, so each toggle is wrapped in a function and both go
    // through the same round trip: 0 when shown, 1 when hidden.
    for (const std::function<void()>& toggle :
         {std::function<void()>([&] { pause.Toggle(); }), std::function<void()>([&] { help.Toggle(); })}) {
        toggle();
        EXPECT_EQ(Time::timeScale, 0);
        toggle();
        EXPECT_EQ(Time::timeScale, 1);
    }
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("HelpPanel"));
}

TEST_F(PanelLifecycleTest, ShowingTheGameOverPanelLeavesTimeAloneAndHidingItRestoresIt) {
    // A value that is neither 0 nor 1 shows whether a toggle writes the scale at all. Showing
    // leaves 0.25; hiding sets 1 and does not bring 0.25 back.
    Time::timeScale = 0.25f;
    Map().goPanel->Toggle();
    EXPECT_EQ(Time::timeScale, 0.25f);
    EXPECT_FALSE(Named("Message").IsActive());
    Map().goPanel->Toggle();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Named("Message").IsActive());
}

TEST_F(PanelLifecycleTest, HidingTheGameCompletePanelRestoresTime) {
    Map().gComplPanel->Toggle();
    // Stopped by hand while the panel is up, so the 1 expected below can come from nothing but the
    // hiding.
    Time::timeScale = 0;
    Map().gComplPanel->Toggle();
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PanelLifecycleTest, APausedPanelStillScalesInOnTheRealClock) {
    Click("PauseButton");
    GameObject& card = Named("PausePanelCard");
    const PanelPop& pop = ComponentOf<PanelPop>(card);
    EXPECT_LT(pop.CurrentScale(), 1);
    // The plate's full size, 448 by 368, which must hold both during the scale-in and after it.
    const Vec2 settled{56 * 8, 46 * 8};
    Image* panelPlate = nullptr;
    // Looks among the card's own children, so a Plate belonging to another object in the scene
    // cannot be picked.
    for (const ObjectRef& child : card.transform.children) {
        if (child->name == "Plate") {
            panelPlate = child->GetComponent<Image>();
        }
    }
    ASSERT_NE(panelPlate, nullptr);
    // It grows as one picture: laid out at its full size all along, shown scaled.
    const auto drawn = [panelPlate] { return UiLayout::Place(*panelPlate, {1280, 720}).size; };
    const UiBox& box = ComponentOf<UiBox>(card);
    EXPECT_LT(box.pictureScale, 1);
    // The box draws with exactly the scale that the pop has reached, so checking one follows the
    // other.
    EXPECT_EQ(box.pictureScale, pop.CurrentScale());
    EXPECT_EQ(drawn(), settled);
    Step(15);  // a quarter second with the game's clock at 0
    EXPECT_EQ(pop.CurrentScale(), 1);
    EXPECT_EQ(box.pictureScale, 1);
    // Shown again, it starts again from under full size, not from where it stopped.
    Click("ContinueButton");
    Click("PauseButton");
    EXPECT_LT(box.pictureScale, 1);
    Step(15);
    EXPECT_EQ(box.pictureScale, 1);
    EXPECT_EQ(drawn(), settled);
}

TEST_F(PanelLifecycleTest, WhereTheSystemAsksForLessMotionAPanelShowsAtFullSizeAtOnce) {
    // The app is replaced before the click, because the scale is read straight after it with no
    // Step in between.
    engine->SetApp(std::make_unique<PageLikeApp>(true));
    Click("PauseButton");
    EXPECT_EQ(Named("PausePanelCard").GetComponent<PanelPop>()->CurrentScale(), 1);
}

TEST_F(PanelLifecycleTest, TheVideoButtonShowsWithItsPanelAndHidesItselfWithoutALoadedAd) {
    GameObject& video = Named("RewardedVideoButton");
    // The second round proves that a button which hid itself comes back with its panel. It is
    // visible right after the toggle and gone one frame later.
    for (int round = 0; round < 2; ++round) {
        Map().goPanel->Toggle();
        EXPECT_TRUE(video.IsActive()) << round;
        Step(1);
        EXPECT_FALSE(video.IsActive()) << round;
        Map().goPanel->Toggle();
    }
}

TEST_F(PanelLifecycleTest, PressingTheVideoButtonWithoutARewardReadyShowsNothingAndHidesIt) {
    Map().goPanel->Toggle();
    VideoBntAdmob& video = *Named("RewardedVideoButton").GetComponent<VideoBntAdmob>();
    // Called before any Step in this test, since the next frame would hide the button on its own
    // and the press would prove nothing.
    video.ShowAd();
    EXPECT_FALSE(video.Object().IsActive());
    EXPECT_TRUE(Shown("GameOverPanel"));
}

TEST_F(PanelLifecycleTest, TheGameOverRetryRestartsItsSecondWhenShownAndStopsWithTime) {
    GameOverDlg& dialog = *Map().goPanel;
    dialog.Toggle();
    // Fifty frames stay short of the second. Had the count survived the hide and show, the 59
    // frames below would bring it to 109 and make an attempt; a fresh count needs the three frames
    // after them.
    Step(50);
    EXPECT_EQ(dialog.attempt, 0);
    dialog.Toggle();
    dialog.Toggle();  // shown again: a fresh second
    EXPECT_EQ(dialog.intTime, 0);
    Step(59);
    EXPECT_EQ(dialog.attempt, 0);
    Step(3);
    EXPECT_EQ(dialog.attempt, 1);
    Time::timeScale = 0;
    // Five seconds of frames with the scale at 0 must add no attempt.
    Step(300);
    EXPECT_EQ(dialog.attempt, 1);
}

TEST_F(PanelLifecycleTest, AnOpenPanelTakesThePressesMeantForTheHudUnderIt) {
    const Vec2 window{1280, 720};
    // The point (1224, 664), which lies over the pause button when no panel is open.
    const Vec2 overPause{1280 - 24 - 32, 720 - 24 - 32};
    EXPECT_EQ(UiLayout::PressableAt(*engine->ActiveScene(), overPause, window), &ButtonNamed("PauseButton"));
    Map().goPanel->Toggle();
    const Widget* hit = UiLayout::PressableAt(*engine->ActiveScene(), overPause, window);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, &ButtonNamed("PauseButton"));
    const auto* catcher = dynamic_cast<const Button*>(hit);
    ASSERT_NE(catcher, nullptr);
    // What takes the press is a button that cannot be used, so the press stops there and neither
    // the panel nor the HUD reacts.
    EXPECT_FALSE(catcher->interactable);
    // The panel's own buttons are above the catcher.
    const Vec2 overReplay{640 - 14 * 8, 360 - 14 * 8};
    EXPECT_EQ(UiLayout::PressableAt(*engine->ActiveScene(), overReplay, window),
              &ButtonNamed("GameOverReplayButton"));
}
