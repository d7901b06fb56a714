/*
 * Runs whole scenes on the offline ad SDK and checks how loading, showing, rewards and closing
 * reach the buttons and panels around an ad. StartBoard starts level 1 and gives the first ads
 * time to load; a typical test then loses the lives, presses the video button and steps through
 * the show by frame count. A test that changes the SDK calls UseAds before starting the scene.
 * Level, player and language state is static and outlives a scene, so StartBoard sets up the level
 * and language afresh.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"
#include "services/AdmobManager.h"
#include "services/LocalizationReader.h"
#include "services/OfflineAdSdk.h"
#include "services/VideoBntAdmob.h"
#include "support/ComponentOf.h"
#include "support/PanelFixture.h"
#include "ui/GameOverDlg.h"
#include "ui/LevelManager.h"
#include "ui/SceneFader.h"

namespace {
// The length of a full show in frames at 60 a second; the cast drops any part of a frame.
constexpr int kShowFrames = static_cast<int>(OfflineAdSdk::kShowSeconds * 60);
}  // namespace

// A board scene with the offline ad SDK behind it, where every load succeeds unless the test turns ads off.
class AdFlowTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        UseAds(true);
    }
    void UseAds(bool enabled) {
        auto ads = std::make_unique<OfflineAdSdk>(1, enabled, 0.0);
        // The raw pointer is taken before the move below empties `ads`.
        sdk = ads.get();
        engine->SetAds(std::move(ads));
    }
    void StartBoard() {
        engine->State().Clear();  // a case may follow another in the same test
        LocalizationReader::Shared().Reset();
        WriteLevels({1});
        LevelManager::CurrentLevel = 1;
        ASSERT_TRUE(engine->StartScene("MainGame"));
        // 90 frames are a second and a half, longer than the SDK needs for a load asked for at the
        // start.
        Step(90);
    }
    // The manager belongs to the active scene, so a reference from here must not be kept across a
    // StartScene.
    AdmobManager& Ads() const { return *AdmobManager::Find(*engine->ActiveScene()); }
    // The widget a press at the centre of `name` would reach.
    const GameObject* PressedAt(const std::string& name) const {
        const Vec2 window{1280, 720};
        const ScreenRect r = UiLayout::Place(ButtonNamed(name), window);
        // Layout and hit test get the same window size, so the centre of the button's rect is a
        // valid point for the test. The result is the topmost pressable widget there, or null if
        // there is none.
        const Widget* top = UiLayout::PressableAt(*engine->ActiveScene(), r.min + r.size * 0.5f, window);
        return top ? &top->Object() : nullptr;
    }

    // The rect of `name` on the game-over panel as laid out now.
    UiRect RectOf(const std::string& name) const {
        for (const auto& component : Named(name).Components()) {
            // The cast to the base class accepts any kind of widget, and the first one on the
            // object gives the rect.
            if (const auto* widget = dynamic_cast<const Widget*>(component.get())) {
                return widget->rect;
            }
        }
        // ADD_FAILURE marks the test as failed but lets it go on, so an empty rect is returned for
        // the callers to work with.
        ADD_FAILURE() << name << " has no widget";
        return {};
    }
    // The game-over panel's plate: the card's own "Plate", as every panel has one.
    UiRect PlateRect() const {
        // Looks just among the card's own children, because a search of the whole scene by the
        // name "Plate" could find another panel's.
        for (const ObjectRef& child : Named("GameOverPanelCard").transform.children) {
            if (child && child->name == "Plate") {
                return ComponentOf<Image>(*child).rect;
            }
        }
        ADD_FAILURE() << "no plate";
        return {};
    }
    // Every text a player can see in the running scene that names the ad vendor.
    std::vector<std::string> VendorTextsShown() const {
        std::vector<std::string> found;
        for (const auto& object : engine->ActiveScene()->Objects()) {
            const Text* label = object->GetComponent<Text>();
            // An object without a Text gives an empty string, which cannot contain the word, so
            // `label` is not null where it is read below.
            std::string lower = label ? label->text : "";
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            if (object->IsActive() && lower.find("admob") != std::string::npos) {
                found.push_back(object->name + ": " + label->text);
            }
        }
        return found;
    }

    // Owned by the engine; this pointer is for looking at the SDK and changes with each UseAds.
    OfflineAdSdk* sdk = nullptr;
};

// The offset is the rect's centre and y grows upwards: offset 10 with height 4 gives a top of 12
// and a bottom of 8.
float Top(const UiRect& r) {
    return r.offset.y + r.size.y / 2;
}
float Bottom(const UiRect& r) {
    return r.offset.y - r.size.y / 2;
}

TEST_F(AdFlowTest, AWatchedVideoOnTheGameOverPanelContinuesWithALifeAndAFullClock) {
    StartBoard();
    Player::Score = 1234;
    LoseEveryLife();
    // Read after the loss, to show later that the continue leaves the total time as it was.
    const float total = Player::TimeTotal;
    Step(60);
    ASSERT_TRUE(Ads().IsPossibleShowReward());
    Click("RewardedVideoButton");
    Step(1);
    EXPECT_TRUE(sdk->CoversScreen());
    EXPECT_TRUE(Shown("AdCover"));
    // With the step above this makes kShowFrames - 1 frames, one short of the end, so the panel is
    // still up. The next single step completes the show, and the continue happens in that same
    // frame.
    Step(kShowFrames - 2);
    EXPECT_TRUE(Shown("GameOverPanel"));
    Step(1);
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_FALSE(Shown("AdCover"));
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_EQ(Cutter().Lifes, 1);
    EXPECT_EQ(Player::TimeLeft, 60);
    EXPECT_EQ(Player::Score, 1234);
    EXPECT_EQ(Player::TimeTotal, total);
    // The continue uses the reward up, so it cannot be granted a second time.
    EXPECT_FALSE(Ads().IsAdmobRewardEarned);
}

TEST_F(AdFlowTest, ClosingThePlaceholderEarlyGrantsNothing) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        StartBoard();
        LoseEveryLife();
        Step(60);
        Click("RewardedVideoButton");
        // Two seconds into the ad, before its reward is due.
        Step(120);
        if (byKey) {
            engine->input.PressKey("escape");
        } else {
            Click("AdCloseButton");
        }
        // A whole show's length passes after the close, so a reward that was merely delayed would
        // turn up here.
        Step(kShowFrames);
        EXPECT_FALSE(sdk->CoversScreen());
        EXPECT_FALSE(Shown("AdCover"));
        EXPECT_TRUE(Shown("GameOverPanel"));
        EXPECT_EQ(Cutter().Lifes, 0);
        EXPECT_FALSE(SceneFader::isFading);  // Escape closed the ad, not the panel under it
    }
}

TEST_F(AdFlowTest, WhileThePlaceholderShowsTheGameUnderItGetsNoPressesOrKeys) {
    StartBoard();
    LoseEveryLife();
    Step(60);
    Click("RewardedVideoButton");
    Step(1);
    // The catcher lies over the game and takes the press meant for the replay button, while the
    // ad's close button lies above the catcher and stays reachable.
    EXPECT_EQ(PressedAt("GameOverReplayButton"), &Named("AdPressCatcher"));
    EXPECT_EQ(PressedAt("AdCloseButton"), &Named("AdCloseButton"));
    engine->input.PressKey("tab");
    engine->input.PressKey("enter");
    engine->input.BeginTouch(1, {100, 100});
    Step(1);
    EXPECT_FALSE(sdk->CoversScreen());  // Enter pressed the ad's own close button
    EXPECT_FALSE(SceneFader::isFading);
    // The touch begun in the same frame is gone from the input, so the game under the ad has none
    // to read.
    EXPECT_TRUE(engine->input.Touches().empty());
    EXPECT_TRUE(Shown("GameOverPanel"));
}

TEST_F(AdFlowTest, WhileThePlaceholderShowsItsCloseButtonAloneHasTheFocusAndGivesItBackAfter) {
    StartBoard();
    LoseEveryLife();
    Step(60);
    // Names the active objects that hold the focus. Returning a list lets the checks prove that
    // one object has it and no other does.
    const auto focused = [this] {
        std::vector<std::string> names;
        for (const auto& object : engine->ActiveScene()->Objects()) {
            for (const auto& component : object->Components()) {
                const auto* widget = dynamic_cast<const Widget*>(component.get());
                if (object->IsActive() && widget && widget->focused) {
                    names.push_back(object->name);
                }
            }
        }
        return names;
    };
    const std::vector<std::string> before = focused();
    // Exactly one widget must have the focus beforehand, or the comparison at the end would say
    // little about giving it back.
    ASSERT_EQ(before.size(), 1u);
    Click("RewardedVideoButton");
    Step(2);
    EXPECT_EQ(focused(), std::vector<std::string>{"AdCloseButton"});
    // Tab has nowhere to go, as the close button is the one widget that can take the focus while
    // the ad is up.
    engine->input.PressKey("tab");
    Step(2);
    EXPECT_EQ(focused(), std::vector<std::string>{"AdCloseButton"});
    engine->input.PressKey("escape");
    Step(2);
    EXPECT_FALSE(sdk->CoversScreen());
    EXPECT_EQ(focused(), before);
}

TEST_F(AdFlowTest, WithoutIsAdmobRewardReadyTheVideoButtonShowsNothingAndHides) {
    StartBoard();
    // This flag is separate from the loaded ad: IsPossibleShowReward still says yes below, yet the
    // press shows nothing and the button hides.
    Ads().IsAdmobRewardReady = false;
    LoseEveryLife();
    Step(60);
    ASSERT_TRUE(Ads().IsPossibleShowReward());
    Click("RewardedVideoButton");
    Step(1);
    EXPECT_FALSE(sdk->CoversScreen());
    EXPECT_FALSE(Named("RewardedVideoButton").IsActive());
}

TEST_F(AdFlowTest, ARewardedRequestClearsAPendingReward) {
    StartBoard();
    // Set by hand as a reward not yet taken; if the request left it, it would count for an ad that
    // nobody has watched.
    Ads().IsAdmobRewardEarned = true;
    Ads().RequestAndLoadRewardedAd();
    EXPECT_FALSE(Ads().IsAdmobRewardEarned);
    EXPECT_FALSE(Ads().IsPossibleShowReward());  // the new ad is still loading
}

TEST_F(AdFlowTest, TheRewardedInterstitialShowsOncePerSceneAndItsRewardOutlivesItsDismissal) {
    StartBoard();
    AdmobManager& ads = Ads();
    // An id of 0 means no ad; it is 0 again once the ad has been shown.
    ASSERT_NE(ads.rewardedInterstitialAd, 0);
    ads.ShowRewardedInterstitialAd();
    Step(1);
    EXPECT_TRUE(sdk->CoversScreen());
    EXPECT_TRUE(ads.IsAdmobRewardEarned);  // set as it opens
    Step(kShowFrames);
    EXPECT_FALSE(sdk->CoversScreen());
    EXPECT_EQ(ads.rewardedInterstitialAd, 0);
    EXPECT_TRUE(ads.IsAdmobRewardEarned);
    // Cleared by hand so that the second call, which has no ad left to show, would give itself
    // away by setting it again.
    ads.IsAdmobRewardEarned = false;
    ads.ShowRewardedInterstitialAd();
    Step(kShowFrames);
    EXPECT_FALSE(sdk->CoversScreen());
    EXPECT_FALSE(ads.IsAdmobRewardEarned);
}

TEST_F(AdFlowTest, TheVideoButtonComesBackWithItsPanelAndHidesNextFrameWithoutALoadedAd) {
    for (const bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn);
        UseAds(adsOn);
        StartBoard();
        // Looked up again after each StartBoard, since the button belongs to the scene just
        // started.
        GameObject& video = Named("RewardedVideoButton");
        // Two rounds, because hiding the button once must not keep it hidden when the panel opens
        // again.
        for (int round = 0; round < 2; ++round) {
            Map().goPanel->Toggle();
            // Opening the panel brings the button back even with ads off; the check for a loaded
            // ad comes with the next frame.
            EXPECT_TRUE(video.IsActive());
            Step(1);
            EXPECT_EQ(video.IsActive(), adsOn);
            Map().goPanel->Toggle();
        }
    }
}

TEST_F(AdFlowTest, AdsOffNeverLoadAnything) {
    UseAds(false);
    StartBoard();
    LoseEveryLife();
    Step(300);  // the panel retries every second
    EXPECT_FALSE(Ads().IsPossibleShowReward());
    EXPECT_EQ(Ads().rewardedInterstitialAd, 0);
    // 300 frames are five seconds, so one try a second gives at least four whatever the first and
    // last frame count as.
    EXPECT_GE(Map().goPanel->attempt, 4);
}

TEST_F(AdFlowTest, LeavingTheSceneWhileAdsLoadAndShowReachesNoManagerThatIsGone) {
    StartBoard();
    // A load, a banner, a show and a granted reward are all still open when the scene and its
    // manager go.
    Ads().RequestAndLoadRewardedAd();
    Ads().RequestBannerAd();
    Ads().ShowRewardedInterstitialAd();
    sdk->GrantReward();
    ASSERT_TRUE(engine->StartScene("MainGame1"));
    // Two seconds give late callbacks time to arrive; Ads() below finds the manager of the new
    // scene, which must not have received the old reward.
    Step(120);
    EXPECT_FALSE(Ads().IsAdmobRewardEarned);
    EXPECT_FALSE(sdk->Presented().banner);
}

TEST_F(AdFlowTest, ABannerShowsAsAStripAtTheTopUntilDestroyed) {
    StartBoard();
    Ads().RequestBannerAd();
    Step(60);
    EXPECT_TRUE(Shown("AdBanner"));
    EXPECT_FALSE(sdk->CoversScreen());
    Ads().DestroyBannerAd();
    Step(1);
    EXPECT_FALSE(Shown("AdBanner"));
}

TEST_F(AdFlowTest, AWatchedVideoOnLevelSelectOpensOneLevelUpToNinety) {
    engine->assets = Assets(VELNA_SOURCE_ASSETS);
    // One video adds one level: a reached level of 1 becomes 2, and 89 becomes 90. The new value
    // must be in the preferences as well as in memory.
    for (const auto& [reached, expected] : {std::pair{1, 2}, {89, 90}}) {
        SCOPED_TRACE(reached);
        engine->prefs.SetInt("LevelReached", reached);
        ASSERT_TRUE(engine->StartScene("LevelSelect"));
        Step(150);
        Click("UnlockByAdButton");
        Step(kShowFrames + 1);
        EXPECT_EQ(LevelManager::LevelReached, expected);
        EXPECT_EQ(engine->prefs.GetInt("LevelReached", 0), expected);
        EXPECT_FALSE(Ads().IsAdmobRewardEarned);
    }
}

TEST_F(AdFlowTest, NoTextAPlayerSeesNamesTheAdVendorUntilTheDeveloperOverlayIsOn) {
    StartBoard();
    EXPECT_EQ(VendorTextsShown(), std::vector<std::string>{});
    LoseEveryLife();
    Step(60);
    EXPECT_EQ(VendorTextsShown(), std::vector<std::string>{});
    engine->input.PressKey("f3");
    Step(1);
    engine->input.ReleaseKey("f3");
    EXPECT_EQ(VendorTextsShown(), std::vector<std::string>{"RewardStatus: Admob Reward Ready"});
}

TEST_F(AdFlowTest, TheGameOverPanelSaysWhetherTheLivesOrTheClockRanOut) {
    StartBoard();
    LoseEveryLife();
    EXPECT_EQ(ComponentOf<Text>(Named("GameOverReason")).text, "Out of lives.");
    StartBoard();
    // Less than one frame of 1/60 s, so the clock runs out within the two steps.
    Player::TimeLeft = 0.01f;
    Step(2);
    ASSERT_TRUE(Shown("GameOverPanel"));
    EXPECT_EQ(ComponentOf<Text>(Named("GameOverReason")).text, "Out of time.");
    // The lives are untouched, so the clock alone ended this game.
    EXPECT_EQ(Cutter().Lifes, 3);
}

// Without a video the rows close up over its band, and the plate keeps its margins round them.
TEST_F(AdFlowTest, WithoutAVideoOfferedTheGameOverPanelClosesUpOverItsBand) {
    struct Form {
        UiRect plate, title, cause, video, replay;
    };
    std::vector<Form> forms;
    // Each pass starts its own scene, so the rects are copied into a Form before the next pass
    // replaces the objects.
    for (const bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn);
        UseAds(adsOn);
        StartBoard();
        LoseEveryLife();
        Step(30);  // well past the scale-in
        ASSERT_EQ(Named("RewardedVideoButton").IsActive(), adsOn);
        forms.push_back({PlateRect(), RectOf("GameOverTitle"), RectOf("GameOverReason"),
                         RectOf("RewardedVideoButton"), RectOf("GameOverReplayButton")});
    }
    const Form& offered = forms[0];
    const Form& closed = forms[1];
    // The gap left when the video's row goes may be no wider than the wider gap beside it. With
    // the cause's bottom at 100, the video from 90 to 40 and the replay's top at 20, the gaps are
    // 10 and 20; leaving the rows in place would give 80 and fail.
    const float widestGap =
        std::max(Bottom(offered.cause) - Top(offered.video), Bottom(offered.video) - Top(offered.replay));
    EXPECT_LE(Bottom(closed.cause) - Top(closed.replay), widestGap);
    EXPECT_LT(closed.plate.size.y, offered.plate.size.y);
    // The plate has shrunk, so its margins are compared as distances from its own edges to the
    // title above and the replay button below.
    EXPECT_NEAR(Top(closed.plate) - Top(closed.title), Top(offered.plate) - Top(offered.title), 0.01f);
    EXPECT_NEAR(Bottom(closed.replay) - Bottom(closed.plate), Bottom(offered.replay) - Bottom(offered.plate),
                0.01f);
}
