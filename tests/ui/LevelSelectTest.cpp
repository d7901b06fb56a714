/*
 * Runs the level select scene frame by frame and checks progress, locks, ads, records, scrolling,
 * focus and the options screen. Tests first put progress in the engine's prefs, then call Open,
 * because the scene reads them as it starts; clicks, keys and touches follow, with steps to let
 * them take effect. Prefs and analytics belong to the engine and last through several Opens in one
 * test, while LevelManager's level numbers are static. Two groups of tests go without the fixture
 * and exercise LevelManager directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <tuple>

#include "platform/AudioDevice.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"
#include "presentation/SoundBank.h"
#include "scenes/GameScenes.h"
#include "services/AdmobManager.h"
#include "services/LocalizationReader.h"
#include "services/OfflineAdSdk.h"
#include "services/OfflineAnalytics.h"
#include "support/ComponentOf.h"
#include "support/FreshPlayState.h"
#include "support/LogCapture.h"
#include "support/PageLikeApp.h"
#include "ui/LevelButton.h"
#include "ui/LevelGrid.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"
#include "ui/SceneFader.h"
#include "ui/UiFocus.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The real "LevelSelect" scene on the shipped level files, with an in-memory profile.
class LevelSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader is shared by the whole process, so it is reset on both sides of a test to
        // keep one test's language data from reaching the next.
        LocalizationReader::Shared().Reset();
        engine.assets = Assets(VELNA_SOURCE_ASSETS);
        auto offline = std::make_unique<OfflineAnalytics>(std::nullopt);
        // The plain pointer is taken before the move; the engine owns the object from then on and
        // keeps it alive for the test.
        analytics = offline.get();
        engine.SetAnalytics(std::move(offline));
        GameScenes::RegisterAll(engine);
    }
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    // Can be called again within a test: the scene is built anew while the engine's prefs stay,
    // which is how a later visit is played.
    void Open() {
        ASSERT_TRUE(engine.StartScene("LevelSelect"));
        Step(1);
    }
    void Step(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }
    GameObject& Named(const std::string& name) const {
        GameObject* object = engine.ActiveScene()->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    LevelButton& Level(int n) const {
        return *Named("Level" + std::to_string(n)).GetComponent<LevelButton>();
    }
    // Checks on the way that the lock, the picture and the faded number agree, so each call also
    // tests that the tile is drawn consistently.
    bool Locked(int n) const {
        const LevelButton& b = Level(n);
        const bool locked = b.LockImg->enabled;
        EXPECT_EQ(b.ThumbImg->enabled, !locked) << n;
        EXPECT_TRUE(b.LevelText->Object().IsActiveSelf()) << n;  // a locked level still shows its number
        EXPECT_EQ(b.LevelText->color.a < 1, locked) << n;
        return locked;
    }
    void Click(const std::string& name) const { ComponentOf<Button>(Named(name)).Click(); }
    // The key is down for exactly one frame and released after it, so pressing the same key twice
    // counts as two presses.
    void Press(const std::string& key) {
        engine.input.PressKey(key);
        Step(1);
        engine.input.ReleaseKey(key);
    }
    LevelGrid& Grid() const { return *Named("Levels").GetComponent<LevelGrid>(); }
    const std::string& Status() const { return ComponentOf<Text>(Named("RewardStatus")).text; }

    Engine engine;
    OfflineAnalytics* analytics = nullptr;
};

TEST_F(LevelSelectTest, AFreshProfileOpensLevelOneOnlyAndCountsTheRun) {
    Open();
    EXPECT_EQ(Time::targetFrameRate, 30);
    EXPECT_EQ(engine.ActiveScene()->FindAllWithTag("LevBtnTag").size(), 90u);
    EXPECT_FALSE(Locked(1));
    for (int n = 2; n <= 90; ++n) {
        EXPECT_TRUE(Locked(n)) << n;
    }
    EXPECT_EQ(Level(1).LevelText->text, "1");
    EXPECT_EQ(Level(90).LevelNum, 90);
    // The first visit on an empty profile leaves 3 here, and the second raises it to 4.
    EXPECT_EQ(engine.prefs.GetInt("NumRuns", 0), 3);
    Open();
    EXPECT_EQ(engine.prefs.GetInt("NumRuns", 0), 4);
}

TEST_F(LevelSelectTest, StoredProgressOpensEveryLevelUpToIt) {
    engine.prefs.SetInt("LevelReached", 12);
    Open();
    EXPECT_FALSE(Locked(12));
    // Progress names the highest open level, so 12 itself is open and 13 is the first one locked.
    EXPECT_TRUE(Locked(13));
    EXPECT_EQ(LevelManager::LevelReached, 12);
}

TEST_F(LevelSelectTest, StoredProgressOutsideTheLevelsIsTakenAsTheNearestAndSaidSo) {
    const struct {
        int stored;
        int reached;
    } kCases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {91, 90}, {INT_MAX, 90}};
    // The extremes of int are among the cases because arithmetic on the stored value before it is
    // limited, such as adding one, could overflow.
    for (const auto& c : kCases) {
        engine.prefs.SetInt("LevelReached", c.stored);
        // Has to exist before Open, since the message is logged while the scene starts; a new
        // capture for each case keeps out the messages of the one before.
        LogCapture log;
        Open();
        EXPECT_EQ(LevelManager::LevelReached, c.reached) << c.stored;
        EXPECT_FALSE(Locked(c.reached)) << c.stored;
        EXPECT_TRUE(log.Has("preference \"LevelReached\" is " + std::to_string(c.stored) +
                            ", outside 1 to 90; taken as " + std::to_string(c.reached)))
            << c.stored;
    }
}

TEST_F(LevelSelectTest, AnOpenLevelFadesToTheBoardSceneOfItsNumberModThree) {
    // 1 mod 3 = 1 gives the desert, 2 mod 3 = 2 the winter and 90 mod 3 = 0 the plain board.
    for (const auto& [level, scene] :
         {std::tuple{1, "MainGameDessert"}, {2, "MainGameWinter"}, {90, "MainGame"}}) {
        SCOPED_TRACE(level);
        engine.prefs.SetInt("LevelReached", 90);
        Open();
        // The event log carries over from one round to the next, so the click is measured against
        // its length just before.
        const size_t before = analytics->Events().size();
        Click("Level" + std::to_string(level));
        EXPECT_EQ(LevelManager::CurrentLevel, level);
        EXPECT_TRUE(SceneFader::isFading);
        ASSERT_EQ(analytics->Events().size(), before + 1);
        EXPECT_EQ(analytics->Events().back(), "level_start");
        // Half a second is inside the fade; the 40 frames after it bring the total to 1.17 s, by
        // which time the new scene has taken over.
        Step(30);
        EXPECT_EQ(engine.ActiveScene()->Name(), "LevelSelect");  // still fading out
        Step(40);
        EXPECT_EQ(engine.ActiveScene()->Name(), scene);
    }
}

TEST_F(LevelSelectTest, ALockedLevelDoesNothing) {
    Open();
    Click("Level2");
    // Two seconds are well beyond the time a fade needs, so a scene change that was merely late
    // would show up here.
    Step(120);
    EXPECT_EQ(engine.ActiveScene()->Name(), "LevelSelect");
    EXPECT_EQ(LevelManager::CurrentLevel, 0);
    EXPECT_FALSE(SceneFader::isFading);
    EXPECT_THAT(analytics->Events(), IsEmpty());
}

TEST_F(LevelSelectTest, WithoutALoadedAdTheUnlockHidesAndRetriesEveryTwoSeconds) {
    engine.SetAds(std::make_unique<OfflineAdSdk>(1, true, 1.0));  // every load fails
    Open();
    EXPECT_EQ(Status(), "Try load reward: attempt 1");
    EXPECT_FALSE(Named("UnlockByAdButton").IsActiveSelf());
    Step(119);  // 1.98 s since the check
    EXPECT_EQ(Status(), "Try load reward: attempt 1");
    // Brings the time since the check to 121 frames, or 2.02 s, just past the retry.
    Step(2);
    EXPECT_EQ(Status(), "Try load reward: attempt 2");
}

TEST_F(LevelSelectTest, AGrantedRewardOpensTheNextLevelUpToNinety) {
    // Covers an ordinary step, the last two steps up to the limit, and a reward at 90, which has
    // nothing left to open and must not go beyond it.
    for (const auto& [reached, expected] : {std::pair{1, 2}, {88, 89}, {89, 90}, {90, 90}}) {
        SCOPED_TRACE(reached);
        engine.prefs.SetInt("LevelReached", reached);
        Open();
        AdmobManager* ads = AdmobManager::Find(*engine.ActiveScene());
        // Stands in for a video watched to its end; the scene picks the flag up in its next frame.
        ads->IsAdmobRewardEarned = true;
        Step(1);
        // The flag is cleared as it is used, otherwise every further frame would open another
        // level.
        EXPECT_FALSE(ads->IsAdmobRewardEarned);
        EXPECT_EQ(LevelManager::LevelReached, expected);
        EXPECT_EQ(engine.prefs.GetInt("LevelReached", 0), expected);
        EXPECT_FALSE(Locked(expected));
        // At 90 there is no next tile to look up.
        if (expected < LevelManager::MaxLevels) {
            EXPECT_TRUE(Locked(expected + 1));
        }
    }
}

// Once every level is open there is nothing to watch a video for; without ads the button says so.
TEST_F(LevelSelectTest, TheUnlockButtonOffersAVideoOnlyWhileOneCanOpenALevel) {
    struct Case {
        bool adsOn;
        int reached;
        bool shown, usable;
        const char* caption;
    };
    // The button hides only when no level is left to open. With ads off it stays visible but
    // cannot be pressed, so the player can read why.
    for (const Case c : {Case{true, 5, true, true, "Watch a video to open a level"},
                         {false, 5, true, false, "No video available right now"},
                         {true, 90, false, true, "Watch a video to open a level"}}) {
        SCOPED_TRACE(testing::Message() << c.adsOn << " " << c.reached);
        engine.SetAds(std::make_unique<OfflineAdSdk>(1, c.adsOn, 0.0));
        engine.prefs.SetInt("LevelReached", c.reached);
        Open();
        Step(60);  // an ad has loaded, if there is one to load
        Step(61);  // the next check, which finds one, or not
        GameObject& unlock = Named("UnlockByAdButton");
        EXPECT_EQ(unlock.IsActive(), c.shown);
        EXPECT_EQ(ComponentOf<Button>(unlock).interactable, c.usable);
        EXPECT_EQ(ComponentOf<Text>(Named("UnlockByAdButtonLabel")).text, c.caption);
    }
}

// The mend: winning level N opens N + 1 in the store whatever is pressed next; it never falls.
TEST(LevelProgressTest, CompletingALevelStoresTheNextOneAtMostNinety) {
    const FreshPlayState fresh;
    struct Case {
        int stored, inMemory, completed, expected;
    };
    // Replaying level 3 with 9 stored keeps 9. Completing 7 with 5 stored and 2 in memory stores
    // 8, so the result follows the completed level and not the memory. Completing 90 would give 91
    // and is held at 90.
    for (const Case c :
         {Case{1, 1, 1, 2}, {4, 4, 4, 5}, {9, 9, 3, 9}, {5, 2, 7, 8}, {89, 89, 89, 90}, {90, 90, 90, 90}}) {
        SCOPED_TRACE(c.completed);
        Prefs prefs;
        prefs.SetInt("LevelReached", c.stored);
        LevelManager::LevelReached = c.inMemory;
        LevelManager::CurrentLevel = c.completed;
        LevelManager::SaveLevels(prefs);
        EXPECT_EQ(prefs.GetInt("LevelReached", 0), c.expected);
        // Saving touches the store alone; the in-memory value catches up when level select next
        // reads it.
        EXPECT_EQ(LevelManager::LevelReached, c.inMemory);
    }
}

TEST(LevelProgressTest, NextStoresTheLevelItMovesToAndStopsAtNinety) {
    const FreshPlayState fresh;
    Prefs prefs;
    LevelManager::LevelReached = 90;
    LevelManager::CurrentLevel = 90;
    LevelManager::Next(prefs);
    EXPECT_EQ(LevelManager::CurrentLevel, 90);
    EXPECT_EQ(prefs.GetInt("LevelReached", 0), 90);
    // Memory is now below the store, which still holds 90, so any write of 4 or 5 would show as a
    // fall.
    LevelManager::LevelReached = 5;
    LevelManager::CurrentLevel = 3;
    LevelManager::Next(prefs);
    EXPECT_EQ(LevelManager::CurrentLevel, 4);
    EXPECT_EQ(prefs.GetInt("LevelReached", 0), 90);  // left alone: 4 is below the in-memory 5
}

TEST_F(LevelSelectTest, WinningTheHighestOpenLevelLeavesTheNextOpenBackOnLevelSelect) {
    Open();
    Click("Level1");
    // Long enough for the fade to finish, so the board scene is the active one when the win is
    // saved.
    Step(70);
    ASSERT_EQ(engine.ActiveScene()->Name(), "MainGameDessert");
    // CurrentLevel is 1 since the click, so this stores 2.
    LevelManager::SaveLevels(engine.prefs);  // as the board does when the level is won
    engine.StartScene("LevelSelect");
    Step(1);
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));
}

TEST_F(LevelSelectTest, ButtonsShowTheBestStarsOfTheirRecord) {
    engine.prefs.SetInt("LevelReached", 3);
    // Records are written before Open so that the tiles find them when they are built.
    LevelRecords::Current().Record(1, 900, 2);
    LevelRecords::Current().Record(5, 900, 3);  // a record of a level not open shows nothing
    Open();
    // Counts the stars at full opacity. An open tile shows all its stars and merely dims those not
    // earned, so being enabled does not mean being earned.
    auto lit = [this](int level) {
        int count = 0;
        for (const auto& star : Level(level).StarImgs) {
            EXPECT_EQ(star->enabled, !Locked(level));
            count += star->color.a == 1.0f;
        }
        return count;
    };
    EXPECT_EQ(lit(1), 2);
    EXPECT_EQ(lit(2), 0);
    EXPECT_FALSE(Level(5).StarImgs[0]->enabled);
}

TEST_F(LevelSelectTest, OpenLevelsCarryAPictureOfTheirBoard) {
    engine.prefs.SetInt("LevelReached", 2);
    Open();
    const auto& picture = Level(1).ThumbImg->pixels;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 48);
    EXPECT_NE(picture->At(0, 0), picture->At(32, 24));  // the filled edge against the open middle
    // Two different levels must not share one picture, as they would if it were painted once and
    // reused for each tile.
    EXPECT_NE(Level(1).ThumbImg->pixels->rgba, Level(2).ThumbImg->pixels->rgba);
}

TEST_F(LevelSelectTest, TheGridScrollsAndHidesRowsOutsideItsBand) {
    Open();
    LevelGrid& grid = Grid();
    EXPECT_EQ(grid.Scroll(), 0);
    EXPECT_TRUE(Named("Level1").IsActiveSelf());
    EXPECT_FALSE(Named("Level90").IsActiveSelf());
    // More pages than the grid has, so the scroll must stop at its end and not run past it.
    for (int i = 0; i < 5; ++i) {
        Press("pagedown");
    }
    Step(1);
    EXPECT_EQ(grid.Scroll(), grid.MaxScroll());
    EXPECT_GT(grid.MaxScroll(), 0);
    EXPECT_FALSE(Named("Level1").IsActiveSelf());
    EXPECT_TRUE(Named("Level90").IsActiveSelf());
    Press("wheelup");
    Step(1);
    EXPECT_LT(grid.Scroll(), grid.MaxScroll());
    Press("enter");  // the focus, level 1, scrolls back into view and is pressed
    EXPECT_EQ(grid.Scroll(), 0);
    EXPECT_EQ(LevelManager::CurrentLevel, 1);
    // Every column fits the narrowest canvas (4:3), whatever the window's shape.
    for (int n = 1; n <= 10; ++n) {
        // The distance from the middle plus half a tile has to stay within 480, half of a canvas
        // 960 units wide.
        const UiRect& r = ComponentOf<Button>(Named("Level" + std::to_string(n))).rect;
        EXPECT_LE(std::abs(r.offset.x) + r.size.x / 2, 480) << n;
    }
}

// A wide window keeps ten columns and scrolls; a phone held upright takes the columns its width holds; a
// tall window with room to spare shows every level, on fewer columns of bigger tiles.
TEST_F(LevelSelectTest, TheGridTakesTheColumnsTheWindowHoldsAndFillsATallOne) {
    struct Case {
        Vec2 window;
        int columns;
        bool allShown;
    };
    // Opened once only: the grid has to lay itself out again when the window changes size under
    // it.
    Open();
    // 90 levels make 9 rows of ten, 15 rows of six or 10 rows of nine; only the last of these
    // windows has the height for all its rows.
    for (const Case& c : {Case{{1280, 720}, 10, false}, {{390, 844}, 6, false}, {{720, 1280}, 9, true}}) {
        engine.input.SetWindowSize(c.window);
        Step(1);
        EXPECT_EQ(Grid().Columns(), c.columns) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(Named("Level90").IsActiveSelf(), c.allShown) << c.window.x << "x" << c.window.y;
        const float tile = UiLayout::Place(*Named("Level1").GetComponent<Button>(), c.window).size.x;
        // The size a tile of 80 units has without being enlarged to fill a tall window. The extra
        // pixel in the comparison below absorbs rounding.
        const float plain = 80 * std::max(UiLayout::Scale(c.window), UiLayout::TouchScale(c.window));
        EXPECT_EQ(tile > plain + 1, c.allShown) << c.window.x << "x" << c.window.y;
    }
}

// On a window twice the reference canvas a finger moves twice as many pixels for the same scroll.
TEST_F(LevelSelectTest, ADragScrollsByTheWindowsScale) {
    Open();
    engine.input.SetPixelsPerUnit(2);
    engine.input.BeginTouch(0, {600, 300});
    Step(1);
    engine.input.MoveTouch(0, {600, 420});
    Step(1);
    // The finger moved 120 pixels, and at 2 pixels a unit that is 60 units of scroll.
    EXPECT_FLOAT_EQ(Grid().Scroll(), 60);
}

TEST_F(LevelSelectTest, DraggingUpShowsLaterRows) {
    Open();
    engine.input.BeginTouch(0, {600, 300});
    Step(1);
    engine.input.MoveTouch(0, {600, 420});
    Step(1);
    EXPECT_FLOAT_EQ(Grid().Scroll(), 120);
    engine.input.EndTouch(0, {600, 420});
    Step(1);
    // A new touch scrolls from where it begins: moving from 420 to 400 takes 20 off the 120
    // already scrolled. It begins and moves within one frame, and the movement must still count.
    engine.input.BeginTouch(0, {600, 420});
    engine.input.MoveTouch(0, {600, 400});
    Step(1);
    EXPECT_FLOAT_EQ(Grid().Scroll(), 100);
    engine.input.EndTouch(0, {600, 400});
    Step(1);
    // A finger on a touch screen scrolls as the mouse does; a second finger meanwhile does not.
    engine.input.BeginTouch(3, {600, 300});
    // The first finger moves 50 and takes the scroll from 100 to 150; the second moves 200, which
    // would be plain to see if it were added.
    engine.input.BeginTouch(4, {200, 300});
    Step(1);
    engine.input.MoveTouch(3, {600, 350});
    engine.input.MoveTouch(4, {200, 500});
    Step(1);
    EXPECT_FLOAT_EQ(Grid().Scroll(), 150);
}

TEST_F(LevelSelectTest, ArrowKeysMoveTheFocusTheViewFollowsAndEnterPresses) {
    engine.prefs.SetInt("LevelReached", 90);
    Open();
    // Focus counts from 0 in rows of ten, so eight rows down is index 80, which is Level81.
    for (int i = 0; i < 8; ++i) {
        Press("down");
    }
    EXPECT_EQ(Grid().Focus(), 80);
    Step(1);
    EXPECT_TRUE(Named("Level81").IsActiveSelf());
    Press("right");
    Press("up");
    // Right goes to 81 and up takes off a row of ten, leaving 71, the tile of level 72.
    EXPECT_EQ(Grid().Focus(), 71);
    Press("enter");
    EXPECT_EQ(LevelManager::CurrentLevel, 72);
    EXPECT_THAT(analytics->Events(), ElementsAre("level_start"));
}

TEST_F(LevelSelectTest, TheOptionsScreenSwapsItsButtonsForHelpAndSetsTheCameraSwitches) {
    Open();
    EXPECT_FALSE(Named("Options").IsActiveSelf());
    Click("OptionsButton");
    EXPECT_TRUE(Named("Options").IsActive());
    EXPECT_TRUE(Named("ShowHelpButton").IsActive());
    EXPECT_FALSE(Named("CloseOptionsHelpButton").IsActive());
    ComponentOf<Toggle>(Named("CameraSwayToggle")).Click();
    // The fallback given here is the opposite of the expected value, so a switch that stored
    // nothing would fail the check; the same holds for CameraFollow below.
    EXPECT_EQ(engine.prefs.GetInt("CameraSway", 1), 0);
    EXPECT_FALSE(ComponentOf<Toggle>(Named("CameraFollowToggle")).IsOn());  // the whole board at first
    ComponentOf<Toggle>(Named("CameraFollowToggle")).Click();
    EXPECT_EQ(engine.prefs.GetInt("CameraFollow", 0), 1);
    Click("ShowHelpButton");
    EXPECT_FALSE(Named("ShowHelpButton").IsActive());
    EXPECT_TRUE(Named("CloseOptionsHelpButton").IsActive());
    Click("CloseOptionsHelpButton");
    EXPECT_TRUE(Named("ShowHelpButton").IsActive());
    Click("CloseOptionsButton");
    EXPECT_FALSE(Named("Options").IsActiveSelf());
    Open();  // the stored switch shows on the next visit
    Click("OptionsButton");
    EXPECT_FALSE(ComponentOf<Toggle>(Named("CameraSwayToggle")).IsOn());
    EXPECT_TRUE(ComponentOf<Toggle>(Named("CameraFollowToggle")).IsOn());
}

TEST_F(LevelSelectTest, EscapeStepsBackOutOfTheOptionsScreen) {
    Open();
    Click("OptionsButton");
    Click("ShowHelpButton");
    // The first escape closes the help alone, and the options screen under it needs a second one.
    Press("escape");
    EXPECT_TRUE(Named("ShowHelpButton").IsActive());
    EXPECT_FALSE(Named("Level1").IsActive());  // the grid stays shut off under the screen
    Press("escape");
    Step(1);
    EXPECT_FALSE(Named("Options").IsActiveSelf());
    EXPECT_TRUE(Named("Level1").IsActive());
}

TEST(LevelManagerTest, WithoutAButtonTemplateNoButtonsAreMadeAndTheRunIsNotCounted) {
    Engine engine;
    engine.prefs.SetInt("LevelReached", 7);
    // A manager with nothing else in the scene: it still reads the stored progress but has no
    // template to make tiles from.
    engine.RegisterScene(
        "Bare", [](Scene& scene) { scene.CreateObject("LevelManager").AddComponent<LevelManager>(); });
    ASSERT_TRUE(engine.StartScene("Bare"));
    engine.Step(0.02f);
    EXPECT_EQ(LevelManager::LevelReached, 7);
    EXPECT_FALSE(engine.prefs.HasKey("NumRuns"));
    EXPECT_TRUE(engine.ActiveScene()->FindAllWithTag("LevBtnTag").empty());
    // With no tile to open, neither the progress in memory nor the stored one may move from 7.
    LevelManager::UnlockLevel(*engine.ActiveScene(), engine.prefs, 9);  // no button of that number here
    EXPECT_EQ(LevelManager::LevelReached, 7);
    EXPECT_EQ(engine.prefs.GetInt("LevelReached", 0), 7);
    // This test has no fixture to reset the shared reader, so it does so itself.
    LocalizationReader::Shared().Reset();
}

TEST_F(LevelSelectTest, EnterOnALockedLevelShakesItsTileWithABumpAndStartsNothing) {
    engine.prefs.SetInt("LevelReached", 2);
    Open();
    EXPECT_EQ(Level(3).LevelText->text, "3");
    const float home = ComponentOf<Button>(Named("Level3")).rect.offset.x;
    // With no level played yet the focus starts on level 1, so two steps right reach level 3, the
    // first locked one.
    for (const char* key : {"right", "right"}) {
        Press(key);
    }
    // The cast holds only as long as the engine's audio device here is the recording one.
    auto& audio = static_cast<RecordingAudioDevice&>(engine.Audio());
    // Drops the sounds made so far, so that the count below belongs to the enter key alone.
    audio.Clear();
    Press("enter");
    EXPECT_EQ(audio.Count("oneshot", SoundBank::Shared().wallHit->name), 1);
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        Step(1);
        // The tile swings through its resting place, so a single frame could catch it at home; the
        // widest distance over 20 frames cannot miss the shake.
        widest = std::max(widest, std::abs(ComponentOf<Button>(Named("Level3")).rect.offset.x - home));
    }
    EXPECT_GT(widest, 2);
    Step(20);
    EXPECT_FLOAT_EQ(ComponentOf<Button>(Named("Level3")).rect.offset.x, home);  // and it settles
    EXPECT_EQ(LevelManager::CurrentLevel, 0);
    EXPECT_THAT(analytics->Events(), IsEmpty());
}

// Back from a board: on the level a win opened, or on the lost level to try again.
TEST_F(LevelSelectTest, BackFromABoardTheFocusSitsOnTheLevelToPlayNext) {
    const std::tuple<bool, int, const char*> cases[] = {{true, 37, "Level38"}, {false, 37, "Level37"}};
    for (const auto& [won, level, expected] : cases) {
        engine.State().Clear();
        // A win on 37 has already raised progress to 38 and left a record, while a loss has done
        // neither, and the focus has to tell the two apart.
        engine.prefs.SetInt("LevelReached", won ? level + 1 : level);
        if (won) {
            LevelRecords::Current().Record(level, 900, 2);
        }
        LevelManager::CurrentLevel = level;
        Open();
        const Widget* focused = ComponentOf<UiFocus>(Named("UiFocus")).Focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->Object().name, expected) << won;
        EXPECT_TRUE(Named(expected).IsActiveSelf()) << "scrolled into view";
        EXPECT_TRUE(focused->focused);
    }
}

TEST_F(LevelSelectTest, TheCloseButtonShowsOnlyWhereTheHostCanQuit) {
    Open();
    EXPECT_TRUE(Named("QuitButton").IsActive());
    // The scene is opened again after the change, so the button is judged by the new host.
    engine.SetApp(std::make_unique<PageLikeApp>(false));
    Open();
    EXPECT_FALSE(Named("QuitButton").IsActive());
}
