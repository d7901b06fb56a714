/*
 * Drives the level editor through its on-screen buttons in a stepped engine and checks the scene,
 * the shown text and the saved files. EditorSession holds the board and its undo history as static
 * state, so the tests paint through EditorSession::Editor() and then let the screen catch up by
 * stepping frames. SetUp points the session at the test's own folder before it opens a blank
 * board, and the tests start from that editor scene.
 */
#include "editor/EditorSession.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "support/ComponentOf.h"
#include "support/PanelFixture.h"
#include "ui/EditorScreen.h"

// The editor's screen in a running game: what saving, leaving, the theme and a play-test do to the work.
class EditorScreenTest : public PanelFixture {
protected:
    // The base fixture goes first because the steps after it use what it provides. The data folder
    // is set before Edit, so saves land under dir and names are counted from there.
    void SetUp() override {
        PanelFixture::SetUp();
        EditorSession::UseDataFolder(dir, StoreAccess::ReadWrite);
        EditorSession::Edit(EditorBoard(), "");
        Step(2);
    }

    std::string Status() const { return ComponentOf<Text>(Named("EditorStatusLine")).text; }
    void ClickAndStep(const std::string& button, int frames = 2) {
        Click(button);
        Step(frames);
    }
    // Gives up after 200 frames, so a scene that never arrives fails instead of hanging. The
    // ASSERT leaves this helper only; the calling test runs on after a failure.
    void StepUntil(const std::string& scene) {
        for (int frame = 0; frame < 200 && engine->ActiveScene()->Name() != scene; ++frame) {
            Step(1);
        }
        ASSERT_EQ(engine->ActiveScene()->Name(), scene);
    }
    const std::filesystem::path Kept(const std::string& name) const {
        return dir / "levels" / (name + ".json");
    }
};

TEST_F(EditorScreenTest, ABoardWithAFaultIsNotSavedAndAWholeOneTakesTheFirstFreeName) {
    EditorSession::Editor().Rect({0, 10}, {0, 12}, LevelEditor::Paint::Open);  // a gap in the edge strip
    // The fault line is text on the screen, so it needs a frame to follow an edit made directly on
    // the session.
    Step(1);
    EXPECT_EQ(ComponentOf<Text>(Named("EditorFaultLine")).text,
              "The ground strip along the edges must be whole");
    ClickAndStep("EditorSaveButton");
    EXPECT_EQ(Status(), "Not saved: The ground strip along the edges must be whole");
    EXPECT_FALSE(std::filesystem::exists(Kept("Level 1")));

    ClickAndStep("EditorUndoButton");
    ClickAndStep("EditorSaveButton");
    EXPECT_EQ(Status(), "Saved as Level 1");
    EXPECT_TRUE(std::filesystem::exists(Kept("Level 1")));
    // Level 1.json now exists, so the new board's save must pass over that name and take Level 2.
    ClickAndStep("EditorNewButton");
    ClickAndStep("EditorSaveButton");
    EXPECT_EQ(Status(), "Saved as Level 2");
}

TEST_F(EditorScreenTest, LeavingWithUnsavedEditsAsksFirst) {
    EditorSession::Editor().Rect({10, 10}, {12, 12}, LevelEditor::Paint::Ground);
    ClickAndStep("EditorBackButton");
    ASSERT_TRUE(Shown("EditorConfirm"));
    ClickAndStep("EditorStayButton");
    EXPECT_FALSE(Shown("EditorConfirm"));
    EXPECT_EQ(engine->ActiveScene()->Name(), "LevelEditor");
    ClickAndStep("EditorBackButton");
    ClickAndStep("EditorLeaveButton");
    EXPECT_EQ(engine->ActiveScene()->Name(), "LevelSelect");

    EditorSession::Edit(EditorBoard(), "");  // nothing to lose: straight out
    StepUntil("LevelEditor");
    ClickAndStep("EditorBackButton");
    EXPECT_EQ(engine->ActiveScene()->Name(), "LevelSelect");
}

TEST_F(EditorScreenTest, TheThemeAndAPlayTestKeepTheEditsAndTheirHistory) {
    EditorSession::Editor().Rect({10, 10}, {12, 12}, LevelEditor::Paint::Ground);
    ClickAndStep("EditorThemeButton");
    ASSERT_EQ(engine->ActiveScene()->Name(), "LevelEditorDesert");
    // A copy, not a reference, so that the comparison after the play-test is with the board as it
    // was before.
    const EditorBoard edited = EditorSession::Editor().Board();
    EXPECT_EQ(edited.Theme(), ThemeKind::Desert);

    Click("EditorPlayButton");
    StepUntil("MainGameDessert");
    // Cell (11, 11) is the middle of the painted square from (10, 10) to (12, 12).
    EXPECT_EQ(Map().Grid->operator()(11, 11), BaseMap::CM_FILLED) << "the board plays as edited";
    Step(5);
    Click("PauseButton");
    Click("PauseLevelSelectButton");
    StepUntil("LevelEditorDesert");
    EXPECT_EQ(EditorSession::Editor().Board(), edited);
    // The theme change was the latest edit, so one undo brings back Meadow and leaves the earlier
    // ground square in the history.
    ClickAndStep("EditorUndoButton");
    EXPECT_EQ(EditorSession::Editor().Board().Theme(), ThemeKind::Meadow) << "the history came back too";
}

TEST_F(EditorScreenTest, EscapeInAPlayTestComesBackAndThePauseKeyStillPauses) {
    EditorSession::Editor().Rect({10, 10}, {12, 12}, LevelEditor::Paint::Ground);
    Click("EditorPlayButton");
    StepUntil("MainGame");
    Step(5);
    // The press and the release each get their own frame, so two presses in a row count as two.
    const auto press = [this](const char* key) {
        engine->input.PressKey(key);
        Step(1);
        engine->input.ReleaseKey(key);
        Step(1);
    };
    press("pause");
    EXPECT_TRUE(Shown("PausePanel"));
    press("escape");  // the pause menu's own way back: play on
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(engine->ActiveScene()->Name(), "MainGame");
    press("escape");
    StepUntil("LevelEditor");
    EXPECT_TRUE(EditorSession::Editor().CanUndo());
    EXPECT_EQ(EditorSession::Playing(), nullptr);
}
