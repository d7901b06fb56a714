/*
 * Checks how fast frames may be shown on the menu and on a board. The scenes set
 * Time::targetFrameRate, and FramePacing combines it with the play options and what DisplayGave
 * reported to give a cap in frames per second and a time budget for each frame. A cap of 0 means
 * that pacing adds no wait of its own. For a browser, Due instead answers for each display frame
 * whether to show it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/FramePacing.h"
#include "app/GameSetup.h"
#include "app/PlayOptions.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameScenes.h"
#include "services/LocalizationReader.h"
#include "support/ComponentOf.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kMenuRate = 30;

FramePacing Pacing(const std::vector<std::string>& args) {
    std::string error;
    const auto options = PlayOptions::Parse(args, &error);
    EXPECT_TRUE(options) << error;
    // Arguments that fail to parse are recorded as a failure, and the defaults then stand in so
    // that no empty optional is read.
    return FramePacing::For(options.value_or(PlayOptions{}));
}

// The game as the window starts it, at level select or on a board.
class FramePacingTest : public ::testing::Test {
protected:
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    void Open(int level) {
        GameStart start;
        start.level = level;
        start.assets = VELNA_SOURCE_ASSETS;
        start.ads = false;
        GameSetup::Configure(engine, start, {}, Prefs(), {});
        std::ostringstream err;
        // An ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_EQ(GameSetup::StartScene(engine, level, GameScenes::FirstScene(level), err),
                  GameSetup::kExitOk);
        engine.Step(kFrame);
    }
    void StepUntilScene(const std::string& name) {
        // The limit of 600 frames is ten seconds of game time, so a scene that never opens fails
        // the test and does not hang it.
        for (int i = 0; i < 600 && engine.ActiveScene()->Name() != name; ++i) {
            engine.Step(kFrame);
        }
        ASSERT_EQ(engine.ActiveScene()->Name(), name);
        // One more step lets the new scene run a frame before the test looks at it.
        engine.Step(kFrame);
    }
    void Click(const std::string& name) {
        GameObject* object = engine.ActiveScene()->Find(name);
        ASSERT_NE(object, nullptr) << name;
        ComponentOf<Button>(*object).Click();
    }

    Engine engine;
};
}  // namespace

TEST_F(FramePacingTest, ABoardEnteredFromLevelSelectFollowsTheDisplayAndLevelSelectKeepsItsThirty) {
    FramePacing play = Pacing({});
    play.DisplayGave(true, 60);
    Open(0);
    EXPECT_EQ(Time::targetFrameRate, kMenuRate);
    EXPECT_EQ(play.Cap(Time::targetFrameRate), kMenuRate);
    // The budget is the inverse of the cap in seconds: 1 / 30, about 33.3 ms.
    EXPECT_DOUBLE_EQ(play.Budget(Time::targetFrameRate).count(), 1.0 / kMenuRate);

    Click("Level1");
    StepUntilScene("MainGameDessert");
    EXPECT_EQ(Time::targetFrameRate, Time::kDisplayRate);
    EXPECT_TRUE(play.WantsVsync());
    EXPECT_EQ(play.Cap(Time::targetFrameRate), 0) << "the board is held to the menu's rate";
    // A zero budget means no waiting, since the display's swaps already hold the pace.
    EXPECT_EQ(play.Budget(Time::targetFrameRate).count(), 0);

    ASSERT_TRUE(engine.StartScene("LevelSelect"));
    engine.Step(kFrame);
    EXPECT_EQ(play.Cap(Time::targetFrameRate), kMenuRate) << "back on the menu";
}

TEST(FramePacing, PlayAndStatsKeepThePlayersPaceScriptsAndPicturesRunFlatOut) {
    struct Case {
        std::vector<std::string> args;
        bool vsync;
        int menuCap;
        int boardCapWithoutSwapControl;  // on a display whose swaps cannot wait, at 75 Hz
    };
    // Adding --stats to a script or a picture run brings the player's pace back: the menu cap goes
    // from 0 to 30. With --no-vsync a board stays uncapped either way.
    const std::vector<Case> cases{
        {{}, true, kMenuRate, 75},
        {{"--no-vsync"}, false, kMenuRate, 0},
        {{"--script", "s.txt"}, false, 0, 0},
        {{"--screenshot", "a.png", "--frames", "3"}, false, 0, 0},
        {{"--script", "s.txt", "--stats"}, true, kMenuRate, 75},
        {{"--screenshot", "a.png", "--frames", "3", "--stats", "--no-vsync"}, false, kMenuRate, 0},
    };
    for (const Case& c : cases) {
        FramePacing pacing = Pacing(c.args);
        const std::string what = c.args.empty() ? "play" : c.args[0] + " " + c.args.back();
        EXPECT_EQ(pacing.WantsVsync(), c.vsync) << what;
        // First the display grants what was asked for, then below it refuses. Only then does a
        // board that wanted vsync need a cap, the 75 Hz reported here.
        pacing.DisplayGave(c.vsync, 75);
        EXPECT_EQ(pacing.Cap(kMenuRate), c.menuCap) << what;
        EXPECT_EQ(pacing.Cap(Time::kDisplayRate), 0) << what << ": the swaps keep the display's rate";
        EXPECT_EQ(pacing.Budget(Time::kDisplayRate).count(), 0) << what;
        pacing.DisplayGave(false, 75);
        EXPECT_EQ(pacing.Cap(kMenuRate), c.menuCap) << what;
        EXPECT_EQ(pacing.Cap(Time::kDisplayRate), c.boardCapWithoutSwapControl) << what;
    }
    FramePacing silent = Pacing({});
    // A rate of 0 stands for an unknown one, so the cap falls back on the usual refresh and the
    // budget never divides by zero.
    silent.DisplayGave(false, 0);
    EXPECT_EQ(silent.Cap(Time::kDisplayRate), FramePacing::kUsualRefresh) << "a display that does not say";
    EXPECT_DOUBLE_EQ(silent.Budget(Time::kDisplayRate).count(), 1.0 / FramePacing::kUsualRefresh);
}

TEST(FramePacing, ABrowserShowsEveryDisplayFrameOnABoardAndSkipsToTheMenusCap) {
    using S = FramePacing::Seconds;
    struct Case {
        double sinceShown;
        int target;
        bool due;
    };
    // The menu's 30 a second means 33.3 ms between shown frames. At 144 Hz four display frames
    // make 27.8 ms, which is too soon, and five make 34.7 ms, which is due. The case at 31.3 ms is
    // also due, so the allowance for early frames covers 2 ms but stays below 5.5 ms.
    const std::vector<Case> cases{
        {1.0 / 144, Time::kDisplayRate, true}, {1.0 / 60, Time::kDisplayRate, true},
        {1.0 / 60, kMenuRate, false},          {2.0 / 60, kMenuRate, true},
        {2.0 / 60 - 0.002, kMenuRate, true},  // a display frame a little early
        {4.0 / 144, kMenuRate, false},         {5.0 / 144, kMenuRate, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacing::Due(S(c.sinceShown), c.target), c.due) << c.sinceShown << " s at " << c.target;
    }
}
