/*
 * Runs the editor with its background verdict on a real engine and checks when a verdict survives
 * a change of scene and when it is dropped. Each helper frame steps the engine first and then
 * pumps the verdict a little, so the tests decide how far the bot gets. A play-test of the same
 * board must keep the verdict going, while an edit or leaving for level select must end it. Clicks
 * go straight to the named Button component and are followed by one frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/BackgroundVerdicts.h"
#include "app/GameSetup.h"
#include "board/BaseMap.h"
#include "editor/EditorSession.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/LocalizationReader.h"
#include "support/ComponentOf.h"
#include "support/ObjectNamed.h"
#include "support/VerdictPanelScene.h"

// The bot's verdict in the real editor, across a play-test of the board it is testing.
namespace {
class EditorVerdictTest : public testing::Test {
protected:
    // ShowHelp is stored beforehand so that the first-run help does not open over the play-test
    // and stop time. The editor's scene name is read once Edit has opened it and later tells the
    // way back.
    void SetUp() override {
        GameStart start;
        start.assets = VELNA_SOURCE_ASSETS;
        start.ads = false;
        Prefs prefs;
        prefs.SetInt("ShowHelp", 1);
        GameSetup::Configure(engine, start, VELNA_EXECUTABLE, std::move(prefs), {});
        EditorSession::Edit(VerdictPanelScene::QuickBoard(), "");
        editorScene = engine.ActiveScene()->Name();
        Frames(1);
    }
    // The shared reader outlives this fixture's engine, so it is reset to keep one test's state
    // out of the next.
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    // Frames with a thin slice of the verdict after each, so it is still under way after many.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0f / 60);
            engine.GetVerdicts()->Pump(kThinSlice);
        }
    }
    // The condition is checked before each frame, so one that already holds costs none. The limit
    // of 3000 frames is 50 seconds of game time.
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(done());
    }
    bool Shown(const std::string& name) const { return ObjectNamed(engine, name).IsActive(); }
    std::string TextOf(const std::string& name) const {
        return ComponentOf<Text>(ObjectNamed(engine, name)).text;
    }
    void Click(const std::string& name) {
        ComponentOf<Button>(ObjectNamed(engine, name)).Click();
        Frames(1);
    }
    // The verdict's card opened and the bot set going on the board.
    void StartTheBot() {
        Click("EditorVerdictButton");
        Click("VerdictStart");
        ASSERT_TRUE(Verdicts().Running());
    }
    bool OnBoard() const { return engine.ActiveScene()->FindComponentWithTag<BaseMap>("MapTag") != nullptr; }
    bool InEditor() const { return engine.ActiveScene()->Name() == editorScene && !OnBoard(); }
    const VerdictService& Verdicts() const { return *engine.GetVerdicts(); }
    // A verdict is alive while the bot runs and also once its result is in; neither holds after it
    // has been dropped.
    bool Alive() const { return Verdicts().Running() || Verdicts().Result().has_value(); }

    static constexpr VerdictService::Budget kThinSlice{0, 3};
    Engine engine;
    std::string editorScene;
};

TEST_F(EditorVerdictTest, APlayTestKeepsTheVerdictGoingAndTheEditorShowsItOnTheWayBack) {
    // Both passes share one engine and one board, so the first must leave the editor as the second
    // needs it: board restored, verdict dropped, card closed.
    for (const bool inBeforeReturn : {false, true}) {
        SCOPED_TRACE(inBeforeReturn ? "in during the play-test" : "still under way on return");
        StartTheBot();
        Click("EditorVerdictCloseButton");
        Click("EditorPlayButton");
        FramesUntil([this] { return OnBoard(); });
        // Taken once the board is up, so the rise over the next 30 frames can come only from work
        // done during the play-test.
        const float before = Verdicts().Progress();
        Frames(30);
        EXPECT_TRUE(Alive()) << "the play-test plays the same board";
        EXPECT_GT(Verdicts().Progress(), before) << "it goes on behind the board";
        if (inBeforeReturn) {
            FramesUntil([this] { return !Verdicts().Running(); });
        }
        Click("PlayTestBack");
        FramesUntil([this] { return InEditor(); });
        ASSERT_TRUE(Alive());
        Click("EditorVerdictButton");
        // The bar and the stop button are tied to Running, so this holds in both passes: shown in
        // the first, hidden in the second.
        EXPECT_EQ(Shown("VerdictBar"), Verdicts().Running());
        EXPECT_EQ(Shown("VerdictStop"), Verdicts().Running());
        if (!inBeforeReturn) {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the text begins with these words.
            EXPECT_EQ(TextOf("VerdictStatus").rfind("Playing game ", 0), 0u) << TextOf("VerdictStatus");
            FramesUntil([this] { return !Verdicts().Running(); });
            // The verdict is pumped after the engine's step, so the card needs one more frame to
            // show a result that has just come in.
            Frames(1);
        }
        ASSERT_TRUE(Verdicts().Result());
        EXPECT_TRUE(Shown("VerdictResults"));
        EXPECT_EQ(TextOf("VerdictStatus"), "Won " + std::to_string(Verdicts().Result()->wins) + " of 5");

        // An edit after coming back drops it, as any edit does.
        EditorSession::Editor().PlaceEnemy({40, 30}, EnemyKind::Ball);
        Frames(1);
        EXPECT_FALSE(Alive());
        EXPECT_FALSE(Shown("VerdictResults"));
        // Takes the enemy off again, so the next pass tests the same board.
        EditorSession::Editor().Undo();
        Click("EditorVerdictCloseButton");
    }
}

TEST_F(EditorVerdictTest, LeavingTheEditorForAnythingButAPlayTestStillDropsTheVerdict) {
    StartTheBot();
    Click("EditorVerdictCloseButton");
    Click("EditorBackButton");
    FramesUntil([this] { return engine.ActiveScene()->Name() == "LevelSelect"; });
    EXPECT_FALSE(Alive());
}
}  // namespace
