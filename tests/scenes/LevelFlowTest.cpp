/*
 * Plays whole stretches of the game on test boards and checks what winning, losing, pausing,
 * replaying and rating do to panels, time, score, scenes and stored progress. Most tests write the
 * level files, choose the current level, start a scene and step frames of 1/60 s. Score, state,
 * clock and the StopLogic flag are static, shared by the cutter, the board and the panels, which
 * is why the tests read them without an object. Parameterized fixtures repeat one flow for several
 * levels, ways in or panels.
 */
#include "support/PanelFixture.h"

#include "app/GameSetup.h"

#include "bonuses/BonusController.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "presentation/SoundBank.h"
#include "render/DynamiMesh.h"
#include "scenes/BoardPanels.h"
#include "services/AdmobManager.h"
#include "services/GameSettings.h"
#include "support/ComponentOf.h"
#include "ui/GameOverDlg.h"
#include "ui/HelpPanel.h"
#include "ui/LevelCmpl.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"
#include "ui/SceneFader.h"

#include <algorithm>
#include <sstream>

namespace {
// What a pause or a fade must leave unchanged in an enemy. The defaulted comparison takes in all
// three members, so a ball that merely turned round counts as different.
struct EnemyState {
    std::string kind;
    Vec3 pos;
    Vec3 velocity;
    bool operator==(const EnemyState&) const = default;
};

// Copies the values out, so the list keeps its moment while the enemies move on. References whose
// object is gone are left out, so the size counts live enemies.
std::vector<EnemyState> Enemies(const BaseMap& map) {
    std::vector<EnemyState> list;
    for (const Ref<Balls>& enemy : map.Enemys) {
        if (const Balls* ball = enemy.Get()) {
            list.push_back({ball->KindName(), ball->GetTransform().position, ball->velocity});
        }
    }
    return list;
}

// Where each enemy was placed, without the direction its start drew at random.
std::vector<std::pair<std::string, Vec3>> Placements(const BaseMap& map) {
    std::vector<std::pair<std::string, Vec3>> list;
    for (const EnemyState& e : Enemies(map)) {
        list.emplace_back(e.kind, e.pos);
    }
    return list;
}

// Keeps the cell of each trail node in order, which is enough to tell whether the trail grew,
// shrank or took another path.
std::vector<Cell> TrailCells(const Player& cutter) {
    std::vector<Cell> cells;
    for (const WayNode& node : cutter.Way) {
        cells.push_back(node.p);
    }
    return cells;
}
}  // namespace

class LevelFlowTest : public PanelFixture {
protected:
    // A landed cutter on the strip board with a ball, having closed a small box off the bottom strip:
    // score, a rising surface and a changed grid; pickups have dropped in by then.
    void PlayABit() {
        WriteLevels({1}, true);
        LevelManager::CurrentLevel = 1;
        ASSERT_TRUE(engine->StartScene("MainGameDessert"));
        // One and a half seconds for the cutter to land before it gets its first command.
        Step(90);
        Cutter().AcceptMoveCmd("Up");
        Step(40);
        Cutter().AcceptMoveCmd("Right");
        Step(12);
        Cutter().AcceptMoveCmd("Down");
        // Stops on the frame that scores, at the latest after 90, since the exact frame on which
        // the box closes does not matter.
        for (int frame = 0; frame < 90 && Player::Score == 0; ++frame) {
            Step(1);
        }
        ASSERT_GT(Player::Score, 0);
        ASSERT_FALSE(Map().TrisDynamic->m->vertices.empty());
        // Five seconds of play, enough for a pickup to be on the board when the next line looks
        // for one.
        Step(300);
        ASSERT_FALSE(engine->ActiveScene()->FindAllWithTag("BonusTag").empty());
    }
};

TEST_F(LevelFlowTest, WinningShowsTheStarsAndAddsTheirPointsWhenEachLands) {
    LevelRecords::Use(std::nullopt);
    Win(1, "MainGameDessert");
    EXPECT_TRUE(Shown("LevelCompletePanel"));
    EXPECT_FALSE(Shown("GameCompletePanel"));
    EXPECT_TRUE(BaseMap::StopLogic);
    EXPECT_FALSE(ButtonNamed("PauseButton").interactable);
    EXPECT_FALSE(Named("RateButton").IsActive());
    EXPECT_EQ(Count("level_complete"), 1);
    EXPECT_EQ(Count("level_end"), 1);
    // The score of the play itself, before a star has landed; the expected totals build on it as
    // +200, +500 and +900.
    const int captured = Player::Score;
    // Fast and filled beyond 105 % of the target: three stars, landing 2/3, 1 and 4/3 s after the panel.
    struct Landing {
        float at;
        int points;
        const char* label;
    };
    const Landing landings[] = {
        {2 / 3.0f, 200, "StarPoints1"}, {1, 300, "StarPoints2"}, {4 / 3.0f, 400, "StarPoints3"}};
    int expected = captured;
    float elapsed = 0;
    // Time runs on across the stars. The first lands after about 40 frames; the label's extra
    // frame is counted too, so the second loop needs about 19 more to reach frame 60. The
    // tolerance is one and a half frames, and the limit of 2 seconds ends the wait if a star never
    // lands.
    for (const Landing& landing : landings) {
        while (Player::Score == expected && elapsed < 2) {
            Step(1);
            elapsed += 1 / 60.0f;
        }
        EXPECT_NEAR(elapsed, landing.at, 1.5f / 60) << landing.label;
        expected += landing.points;
        EXPECT_EQ(Player::Score, expected) << landing.label;
        EXPECT_EQ(ComponentOf<Text>(Named(landing.label)).text, "+" + std::to_string(landing.points));
        Step(1);  // the label follows the score on the panel's next frame
        elapsed += 1 / 60.0f;
        EXPECT_EQ(ComponentOf<Text>(Named("LevelCompleteScore")).text, std::to_string(expected));
    }
    // Two more seconds without a further star, to show that the points are added once.
    Step(120);
    EXPECT_EQ(Player::Score, captured + 900);
    // The record was kept at the win, the stars' points already in it.
    EXPECT_EQ(LevelRecords::Current().For(1), (LevelRecords::Best{captured + 900, 3}));
    EXPECT_EQ(Recorder().Count("oneshot", SoundBank::Shared().star->name), 3);
}

TEST_F(LevelFlowTest, WinningLevelNinetyShowsTheGameCompletePanelAndFadesToLevelSelectTwentySecondsOn) {
    Win(90, "MainGame");
    EXPECT_TRUE(Shown("GameCompletePanel"));
    EXPECT_FALSE(Shown("LevelCompletePanel"));
    EXPECT_EQ(Player::State, Player::cmGameCompleted);
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_EQ(Count("level_complete"), 0);
    // 19 * 60 + 50 is 1190 frames, or 19.8 s, and the fade must not have begun. Twenty more make
    // 1210, or 20.2 s, so the start is pinned to the 20-second mark without relying on one exact
    // frame.
    Step(19 * 60 + 50);
    EXPECT_FALSE(SceneFader::isFading);
    Step(20);
    EXPECT_TRUE(SceneFader::isFading);
    EXPECT_EQ(Fader().fadingTo, "LevelSelect");
}

TEST_F(LevelFlowTest, TheGameCompleteButtonClosesThePanelAndFadesToLevelSelect) {
    Win(90, "MainGame");
    Click("GameCompleteLevelSelectButton");
    EXPECT_FALSE(Shown("GameCompletePanel"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(SceneFader::isFading);
    EXPECT_EQ(Fader().fadingTo, "LevelSelect");
}

// One step from a won level to the next: the scene it is won in and the scene the fade must lead
// to.
struct NextCase {
    int completed;
    const char* fromScene;
    const char* toScene;
};

class NextLevelTest : public LevelFlowTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, FadesToTheSecondCopyOfTheNextLevelsThemeWithThatLevelCurrentAndOpen) {
    const NextCase c = GetParam();
    WriteLevels({c.completed + 1}, true);  // another layout: a ball on the strip board
    LevelManager::LevelReached = c.completed;
    Win(c.completed, c.fromScene);
    // A bomb and a pickup are due, so they would drop in during the fade.
    Map().TimeToBomba = 9.99f;
    ComponentOf<BonusController>(Named("BonusController")).TimeToBonus = 0.01f;
    // The grid is copied, since a reference would follow the live board and the comparison during
    // the fade could not fail.
    const IntGrid won = *Map().Grid;
    const auto enemies = Enemies(Map());
    const std::string label = Map().LevText->text;
    const MaterialRef floor = Map().plane->renderer.material;
    const size_t pickups = engine->ActiveScene()->FindAllWithTag("BonusTag").size();
    Click("NextLevelButton");
    EXPECT_EQ(Fader().fadingTo, c.toScene);
    EXPECT_EQ(LevelManager::CurrentLevel, c.completed + 1);
    EXPECT_EQ(engine->prefs.GetInt("LevelReached", 1), c.completed + 1);
    EXPECT_FALSE(Shown("LevelCompletePanel"));
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_TRUE(ButtonNamed("PauseButton").interactable);
    // The won board stays as it was, in its own look, until the fade has covered it.
    int frames = 0;
    // Ends on the frame the scene changes, because Map() then belongs to the next board. The limit
    // of 90 frames keeps a fade that never ends from hanging the test.
    for (; engine->ActiveScene()->Name() == c.fromScene && frames < 90; ++frames) {
        EXPECT_TRUE(*Map().Grid == won) << frames;
        EXPECT_EQ(Enemies(Map()), enemies) << frames;
        EXPECT_EQ(Map().LevText->text, label) << frames;
        EXPECT_EQ(Map().plane->renderer.material, floor) << frames;
        EXPECT_EQ(engine->ActiveScene()->FindAllWithTag("BonusTag").size(), pickups) << frames;
        Step(1);
    }
    // The old board must have been watched for nearly a second, or the checks in the loop would
    // have proved little.
    EXPECT_GT(frames, 55);
    EXPECT_EQ(engine->ActiveScene()->Name(), c.toScene);
    EXPECT_EQ(LevelManager::CurrentLevel, c.completed + 1);
    EXPECT_FALSE(SceneFader::isFading);
    // The next level was written with one ball, so a single enemy shows that its layout was loaded
    // and nothing was carried over.
    EXPECT_EQ(Enemies(Map()).size(), 1u);
    EXPECT_EQ(Map().LevText->text, std::to_string(c.completed + 1));
}

// The three rows go once round the themes: desert to winter, winter to meadow, meadow to desert.
// Each target is the scene name ending in 1, so the next board never loads into the scene being
// left.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevelTest,
                         ::testing::Values(NextCase{1, "MainGameDessert", "MainGameWinter1"},
                                           NextCase{2, "MainGameWinter", "MainGame1"},
                                           NextCase{3, "MainGame", "MainGameDessert1"}));

// However a board was reached, winning it and going on never lowers the stored progress.
enum class Reached { LevelSelect, CommandLine, Next, Replay };

struct ProgressCase {
    Reached way;
    int stored;  // "LevelReached" before the board
    int level;   // the board won
    int after;   // "LevelReached" once it is won and, below 90, the next level is asked for
};

// GoogleTest finds this by its name and parameter type and uses it to describe a failing case. The
// words are indexed by the enum's value, so their order must match Reached.
void PrintTo(const ProgressCase& c, std::ostream* out) {
    const char* ways[] = {"level select", "--level", "next", "replay"};
    *out << ways[static_cast<int>(c.way)] << " to level " << c.level << " with " << c.stored << " stored";
}

class ProgressTest : public LevelFlowTest, public ::testing::WithParamInterface<ProgressCase> {
protected:
    // The scene's name changes before the fade is over, so both are waited for; a board still
    // fading in is not yet in play.
    void StepUntilInPlay(const std::string& scene) {
        for (int frame = 0; frame < 240 && (engine->ActiveScene()->Name() != scene || SceneFader::isFading);
             ++frame) {
            Step(1);
        }
        ASSERT_EQ(engine->ActiveScene()->Name(), scene);
    }
    // Brings the given level onto the board in one of four ways and leaves it current, ready to be
    // won. An ASSERT in here ends only this helper, which is why the test checks CurrentLevel
    // afterwards.
    void Reach(Reached way, int level) {
        const std::string scene = LevelManager::SceneForLevel(level);
        switch (way) {
            case Reached::LevelSelect: {
                ASSERT_TRUE(engine->StartScene("LevelSelect"));
                Step(1);
                Click("Level" + std::to_string(level));
                StepUntilInPlay(scene);
                break;
            }
            case Reached::CommandLine: {
                std::ostringstream err;
                ASSERT_EQ(GameSetup::StartScene(*engine, level, "", err), GameSetup::kExitOk) << err.str();
                break;
            }
            // Wins the level before and goes on from its panel. The board then comes up in the
            // second copy of its theme, so the scene to wait for is asked of NextLevelScene, not
            // taken from SceneForLevel.
            case Reached::Next: {
                Win(level - 1, LevelManager::SceneForLevel(level - 1));
                const std::string second = BaseMap::NextLevelScene(level - 1);
                Click("NextLevelButton");
                StepUntilInPlay(second);
                break;
            }
            // The level is won once and restarted from its panel in the same scene, so there is no
            // fade to wait for.
            case Reached::Replay:
                Win(level, scene);
                Click("LevelCompleteReplayButton");
                break;
        }
    }
};

TEST_P(ProgressTest, WinningAndGoingOnNeverLowersTheStoredProgress) {
    const ProgressCase c = GetParam();
    // The level before is written as well, because the Next way has to win it first.
    WriteLevels({c.level - 1, c.level});
    engine->prefs.SetInt("LevelReached", c.stored);
    Reach(c.way, c.level);
    ASSERT_EQ(LevelManager::CurrentLevel, c.level);
    WinHere();
    EXPECT_GE(engine->prefs.GetInt("LevelReached", 1), c.stored) << "at the win";
    // The last level has no next one to ask for, so there the win alone must leave the stored
    // value as it was.
    if (c.level < LevelManager::MaxLevels) {
        Click("NextLevelButton");
    }
    EXPECT_EQ(engine->prefs.GetInt("LevelReached", 1), c.after);
}

// With 50 stored, winning level 3 must leave 50. With 2 stored, winning 3 and going on raises it
// to 4. From 1 by way of Next, going on from level 2 opens 3 and going on from 3 opens 4. At level
// 90 the value stays at 50 or 90, whichever was stored.
INSTANTIATE_TEST_SUITE_P(Ways, ProgressTest,
                         ::testing::Values(ProgressCase{Reached::LevelSelect, 50, 3, 50},
                                           ProgressCase{Reached::CommandLine, 50, 3, 50},
                                           ProgressCase{Reached::CommandLine, 2, 3, 4},
                                           ProgressCase{Reached::Next, 50, 3, 50},
                                           ProgressCase{Reached::Next, 1, 3, 4},
                                           ProgressCase{Reached::Replay, 50, 3, 50},
                                           ProgressCase{Reached::CommandLine, 50, 90, 50},
                                           ProgressCase{Reached::Next, 90, 90, 90}));

TEST_F(LevelFlowTest, LevelSelectFromTheLevelCompletePanelClosesItAndFades) {
    Win(1, "MainGameDessert");
    Click("LevelCompleteLevelSelectButton");
    EXPECT_FALSE(Shown("LevelCompletePanel"));
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_TRUE(ButtonNamed("PauseButton").interactable);
    EXPECT_EQ(Fader().fadingTo, "LevelSelect");
    EXPECT_EQ(Count("level_complete"), 1);  // hiding logs nothing
}

TEST_F(LevelFlowTest, LosingEveryLifeThenLevelSelectLogsTheFailOnce) {
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(90);
    LoseEveryLife();
    EXPECT_TRUE(BaseMap::StopLogic);
    Step(180);  // the panel stays up; the loss is not logged again
    Click("GameOverLevelSelectButton");
    Step(30);
    EXPECT_EQ(Count("level_fail"), 1);
    EXPECT_EQ(Count("level_end"), 1);
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_EQ(Fader().fadingTo, "LevelSelect");
    EXPECT_FALSE(BaseMap::StopLogic);
}

// The dialog counts its requests in attempt. 3 * 60 + 5 frames are three seconds and a little, so
// exactly three more are due; the five spare frames keep the third from falling on the edge.
TEST_F(LevelFlowTest, GameOverOffersNoVideoWithoutALoadedAdAndKeepsAskingForOneEverySecond) {
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(90);
    LoseEveryLife();
    Step(1);
    EXPECT_FALSE(Named("RewardedVideoButton").IsActive());
    const auto& dialog = *Named("GameOverPanel").GetComponent<GameOverDlg>();
    const int before = dialog.attempt;
    Step(3 * 60 + 5);
    EXPECT_EQ(dialog.attempt, before + 3);
    EXPECT_FALSE(Named("Message").IsActive());  // the board's message stays hidden under the panel
}

TEST_F(LevelFlowTest, AGrantedRewardClosesTheGameOverPanelAndContinuesWithALifeAndAFullClock) {
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(90);
    LoseEveryLife();
    Time::timeScale = 0.5f;  // whatever it was, hiding the game-over panel sets it back
    // Set by hand in place of an ad that was watched. The next frame must act on the flag and
    // clear it, so that one reward gives one life.
    AdmobManager::Find(*engine->ActiveScene())->IsAdmobRewardEarned = true;
    Step(1);
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_FALSE(AdmobManager::Find(*engine->ActiveScene())->IsAdmobRewardEarned);
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Cutter().Lifes, 1);
    EXPECT_EQ(Player::TimeLeft, 60);
    EXPECT_EQ(Player::State, Player::cmBorning);
    EXPECT_TRUE(Named("Message").IsActive());
}

enum class From { Pause, LevelComplete, GameOver };

class ReplayTest : public LevelFlowTest, public ::testing::WithParamInterface<From> {
protected:
    // Opens the panel under test and returns the name of its own replay button, so the test can
    // click it without knowing which panel it is. The last return is reached only for a value
    // outside the enum.
    const char* OpenPanel() {
        switch (GetParam()) {
            case From::Pause: Click("PauseButton"); return "PauseReplayButton";
            case From::LevelComplete:
                // As the completion check leaves the board, without playing the level to its end.
                ButtonNamed("PauseButton").interactable = false;
                Map().levelComplPanel->Toggle(2);
                BaseMap::StopLogic = true;
                Step(30);
                return "LevelCompleteReplayButton";
            case From::GameOver: LoseEveryLife(); return "GameOverReplayButton";
        }
        return "";
    }
};

TEST_P(ReplayTest, StartsTheLevelAfreshWithNoScoreNoPickupsAndNothingRising) {
    WriteLevels({1}, true);
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    // The board is started once just to record how it looks untouched; PlayABit then starts the
    // same level again and changes it. Grid and placements are copies, so they survive that
    // restart.
    const IntGrid initialGrid = *Map().Grid;
    const auto initialEnemies = Placements(Map());
    ASSERT_EQ(initialEnemies.size(), 1u);
    const int initialEmpty = Map().StartEmpty;
    PlayABit();
    const char* replay = OpenPanel();
    Click(replay);
    EXPECT_EQ(Player::Score, 0);
    EXPECT_TRUE(*Map().Grid == initialGrid);
    EXPECT_EQ(Map().StartEmpty, initialEmpty);
    // Only kinds and positions are compared, because a fresh start draws new directions for the
    // enemies.
    EXPECT_EQ(Placements(Map()), initialEnemies);
    EXPECT_TRUE(Map().TrisDynamic->m->vertices.empty());
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(ButtonNamed("PauseButton").interactable);
    EXPECT_EQ(Cutter().Lifes, GetParam() == From::GameOver ? 3 : Cutter().Lifes);
    EXPECT_EQ(Player::State, Player::cmBorning);
    EXPECT_EQ(Count("level_restart"), 1);
    for (const char* panel : {"PausePanel", "LevelCompletePanel", "GameOverPanel"}) {
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    Step(1);
    EXPECT_TRUE(engine->ActiveScene()->FindAllWithTag("BonusTag").empty());
}

INSTANTIATE_TEST_SUITE_P(Panels, ReplayTest,
                         ::testing::Values(From::Pause, From::LevelComplete, From::GameOver));

TEST_F(LevelFlowTest, PauseThenContinueLeavesTheCutterTrailAndEnemiesExactlyAsTheyWere) {
    WriteLevels({1}, true);
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(90);
    Cutter().AcceptMoveCmd("Up");
    // Forty frames upward leave the cutter on open ground with a trail behind it, so the pause
    // falls in the middle of a cut.
    Step(40);
    const Player::STATE state = Player::State;
    const Vec3 pos = Cutter().GetTransform().position;
    const std::vector<Cell> trail = TrailCells(Cutter());
    const std::vector<EnemyState> enemies = Enemies(Map());
    const float timeLeft = Player::TimeLeft;
    // With an empty trail the comparison at the end would hold whatever the pause did.
    ASSERT_FALSE(trail.empty());
    Click("PauseButton");
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(BaseMap::StopLogic);
    EXPECT_FALSE(ButtonNamed("PauseButton").interactable);
    // Two seconds in which the ball, the cutter and the clock would all have moved on had the
    // pause not held them.
    Step(120);
    Click("ContinueButton");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_TRUE(ButtonNamed("PauseButton").interactable);
    // No frame is stepped here between Continue and these checks, so the values must equal those
    // from before the pause, not merely come close.
    EXPECT_EQ(Player::State, state);
    EXPECT_EQ(Cutter().GetTransform().position, pos);
    EXPECT_EQ(TrailCells(Cutter()), trail);
    EXPECT_EQ(Enemies(Map()), enemies);
    EXPECT_EQ(Player::TimeLeft, timeLeft);
}

TEST_F(LevelFlowTest, PauseLevelSelectClosesThePanelRestoresTimeAndFades) {
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(90);
    Click("PauseButton");
    Click("PauseLevelSelectButton");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_EQ(Fader().fadingTo, "LevelSelect");
}

TEST_F(LevelFlowTest, TheFirstStartShowsTheHelpOneSecondInAndPausesUntilItIsClosed) {
    engine->prefs = Prefs();  // a new installation
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    // 55 frames are 0.92 s and the ten that follow make 1.08 s, so the help must open between
    // them, around the one-second mark.
    Step(55);
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_FALSE(engine->prefs.HasKey("ShowHelp"));
    Step(10);
    EXPECT_TRUE(Shown("HelpPanel"));
    EXPECT_EQ(Time::timeScale, 0);
    // The key is stored when the help opens, not when it is closed, so leaving the game with the
    // help still open does not bring it back.
    EXPECT_EQ(engine->prefs.GetInt("ShowHelp", 0), 1);
    Click("CloseHelpButton");
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(LevelFlowTest, NeitherThePauseNorTheFirstRunHelpOpensWhileTheSceneFades) {
    engine->prefs = Prefs();  // a new installation: the help is due one second in
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(30);
    // Starts the fade half a second in. The 40 frames below take the board to 70, past the second
    // at which the help would open, while the fade still runs.
    Map().ToMenu();
    Click("PauseButton");
    Step(40);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_FALSE(engine->prefs.HasKey("ShowHelp"));  // still due on the next board
    Step(30);
    EXPECT_EQ(engine->ActiveScene()->Name(), "LevelSelect");
}

TEST_F(LevelFlowTest, AReturningPlayerSeesNoHelp) {
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    // Three seconds, well past the moment the help would open for a new player.
    Step(180);
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(LevelFlowTest, ClosingThePauseRestoresTimeEvenWithTheHelpStillOpen) {
    WriteLevels({1});
    LevelManager::CurrentLevel = 1;
    ASSERT_TRUE(engine->StartScene("MainGameDessert"));
    Step(90);
    Click("PauseButton");
    // Opened directly on the panel, so that help and pause are open together; Continue must then
    // set time going without waiting for the help to close.
    Map().helpPanel->Toggle();
    Click("ContinueButton");
    EXPECT_TRUE(Shown("HelpPanel"));
    EXPECT_EQ(Time::timeScale, 1);
}

namespace {
// Stands in for the platform's services and notes each address it is asked to open. The list
// belongs to the caller and is held by reference, so it must exist for as long as addresses are
// opened.
class RecordingApp : public AppServices {
public:
    explicit RecordingApp(std::vector<std::string>& openedUrls) : opened(openedUrls) {}
    void Quit() override {}
    bool OpenUrl(const std::string& address) override {
        opened.push_back(address);
        return false;  // as if no browser could take it
    }
    std::string SystemLanguage() const override { return {}; }

private:
    std::vector<std::string>& opened;
};
}  // namespace

TEST_F(LevelFlowTest, RatingOpensTheStoreLinkAndRemembersItEvenWhenTheLinkFails) {
    std::vector<std::string> opened;
    engine->SetApp(std::make_unique<RecordingApp>(opened));
    Win(1, "MainGameDessert");
    EXPECT_FALSE(Named("RateButton").IsActive());  // the level-complete panel never offers it
    // Called on the board directly, since the button is not on show. OpenUrl answers false here,
    // and Rated must be stored all the same.
    Map().RateApp();
    EXPECT_EQ(engine->prefs.GetInt("Rated", 0), 1);
    // Comparing whole lists also shows that the link was opened exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{GameSettings::Current().storeRatingLink});
}
