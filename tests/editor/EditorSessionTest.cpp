/*
 * Plays and edits the player's own levels through the real scenes and checks that they stay apart
 * from the shipped ones. A level handed to the session replaces the board that the theme's scene
 * would load, and leaving for the level select ends that. Wins go to the records of the player's
 * levels under the level's name, without touching the shipped records or the level reached. The
 * last test covers the editing side, where the session holds the board, its name and its undo
 * history.
 */
#include "editor/EditorSession.h"
#include "editor/MyLevelRecords.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/LocalizationReader.h"
#include "support/PanelFixture.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"
#include "ui/SceneFader.h"

// The player's own level on a real board: its own cells, its own records, and the way back.
class EditorSessionTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        LevelRecords::Use(std::nullopt);
        MyLevelRecords::Use(std::nullopt);
        // Starting from a known value lets the tests see whether a win moved the progress through
        // the shipped levels.
        engine->prefs.SetInt("LevelReached", 1);
    }

    // The strip board on the desert, as the editor would hand it over.
    static EditorBoard Strip() { return EditorBoard::FromCells(StripLevel(), ThemeKind::Desert); }

    void PlayAndWin(const std::string& name) {
        // A shipped level of the same number with a ball on it: the custom board must be the one played.
        WriteLevels({Strip().PlayLevel()}, true);
        EditorSession::Play(Strip(), name, "LevelSelect");
        ASSERT_EQ(engine->ActiveScene()->Name(), "MainGameDessert");
        // The strip has no enemies, while the level file just written has one, so an empty list
        // shows which board was loaded.
        EXPECT_TRUE(Map().Enemys.empty());
        WinHere();
    }

    // Clicks a button and steps until the level select is active, for at most 200 frames. Running
    // out of frames fails nothing here, so a test that depends on the arrival has to check it.
    void LeaveBy(const std::string& button) {
        Click(button);
        for (int frame = 0; frame < 200 && engine->ActiveScene()->Name() != "LevelSelect"; ++frame) {
            Step(1);
        }
    }
};

TEST_F(EditorSessionTest, AWonLevelOfMineKeepsItsRecordInMyLevelsAndOpensNoShippedLevel) {
    PlayAndWin("Castle");
    const MyLevelRecords::Best best = MyLevelRecords::Current().For("Castle");
    EXPECT_GT(best.score, 0);
    EXPECT_GE(best.stars, 1);
    EXPECT_TRUE(LevelRecords::Current().All().empty());
    EXPECT_EQ(engine->prefs.GetInt("LevelReached", 1), 1);

    LeaveBy("NextLevelButton");
    EXPECT_EQ(engine->ActiveScene()->Name(), "LevelSelect") << "the next level of mine is the way back";
    EXPECT_EQ(EditorSession::Playing(), nullptr);
    // The current level still holds the number the custom board was played under; winning did not
    // move it on to the next.
    EXPECT_EQ(LevelManager::CurrentLevel, Strip().PlayLevel());
    EXPECT_EQ(engine->prefs.GetInt("LevelReached", 1), 1);
}

TEST_F(EditorSessionTest, ALevelNeverSavedKeepsNoRecordAnywhere) {
    // An empty name stands for a level never saved, so there is nothing to file its record under.
    PlayAndWin("");
    EXPECT_TRUE(MyLevelRecords::Current().All().empty());
    EXPECT_TRUE(LevelRecords::Current().All().empty());
    LeaveBy("LevelCompleteLevelSelectButton");
    EXPECT_EQ(engine->ActiveScene()->Name(), "LevelSelect");
    EXPECT_EQ(engine->prefs.GetInt("LevelReached", 1), 1);
}

TEST_F(EditorSessionTest, AShippedLevelAfterAPlayTestPlaysItsOwnFileAgain) {
    EditorSession::Play(Strip(), "Castle", "LevelSelect");
    Step(5);
    Click("PauseButton");
    LeaveBy("PauseLevelSelectButton");
    ASSERT_EQ(EditorSession::Playing(), nullptr);
    WriteLevels({2}, true);
    // The level number has to be set before the scene starts, since the scene loads the board for
    // it.
    LevelManager::CurrentLevel = 2;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    // The one ball comes from the file; the strip would give none, which would mean the play test
    // still held the board.
    EXPECT_EQ(Map().Enemys.size(), 1u);
}

TEST_F(EditorSessionTest, TheHudNamesTheirOwnLevelByItsTitleNotTheThemesNumber) {
    struct Case {
        const char* name;
        const char* language;
        const char* shown;
    };
    // A title is shown as written whatever the language, while a level without a name gets a
    // phrase in the current language.
    const Case cases[]{{"Castle", "english", "Castle"},
                       {"Château d'eau", "russian", "Château d'eau"},
                       {"", "english", "Test play"},
                       {"", "french", "Essai"},
                       {"", "russian", "Проба"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // From the second case on, this starts while the previous board is still being played, so
        // the frames below also let that change of scene finish.
        EditorSession::Play(Strip(), c.name, "LevelSelect");
        Step(120);  // any fade from the last board done
        ASSERT_EQ(engine->ActiveScene()->Name(), "MainGameDessert");
        // The language changes after the scene has loaded, and the caption has to follow within
        // one step.
        LocalizationReader::Shared().SetLanguage(c.language);
        Step(1);
        EXPECT_EQ(Map().LevText->text, c.shown);
        EXPECT_EQ(engine->ActiveScene()->Find("LevelCaption"), nullptr) << "no LEVEL before a title";
    }
    // Leaving through the pause menu ends the custom level first, so that the scene started below
    // shows a shipped one.
    Click("PauseButton");
    LeaveBy("PauseLevelSelectButton");
    WriteLevels({2}, true);
    LevelManager::CurrentLevel = 2;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(1);
    EXPECT_EQ(Map().LevText->text, "2") << "a shipped level keeps its number";
    EXPECT_NE(engine->ActiveScene()->Find("LevelCaption"), nullptr);
}

TEST_F(EditorSessionTest, EditingKeepsTheWorkAndTellsAnEditFromWhatIsSaved) {
    EditorSession::Edit(Strip(), "Castle");
    EXPECT_FALSE(EditorSession::Unsaved());
    ASSERT_TRUE(EditorSession::Editor().Rect({10, 10}, {12, 12}, LevelEditor::Paint::Ground));
    EXPECT_TRUE(EditorSession::Unsaved());
    // Saving under another name also renames the level being edited, and the saved state becomes
    // the one later edits are compared with.
    EditorSession::Saved("Castle 2");
    EXPECT_FALSE(EditorSession::Unsaved());
    EXPECT_EQ(EditorSession::Name(), "Castle 2");
    EXPECT_TRUE(EditorSession::Editor().CanUndo()) << "saving keeps the history";

    // Opening another board replaces the previous work together with its undo history. Without a
    // name it counts as unsaved before any edit, unlike the named board above.
    EditorSession::Edit(EditorBoard(), "");
    EXPECT_TRUE(EditorSession::Unsaved()) << "a new level has never been kept";
    EXPECT_FALSE(EditorSession::Editor().CanUndo());
}
