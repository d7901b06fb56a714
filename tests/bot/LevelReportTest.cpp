/*
 * Feeds made-up snapshots to the game tracker and made-up results to the level report. A game
 * takes snapshots in time order until Take returns false, and its Result then holds the outcome;
 * the report gathers such results by level and by decade.
 */
#include <gtest/gtest.h>

#include "app/BotGame.h"
#include "LevelReport.h"

namespace {
// Holds the fields these tests vary, plus a fixed open area of 2000 and three enemies of two
// kinds, which the result must count per kind.
nlohmann::json Snap(float time, int lives, bool complete, const char* state = "cmMoveUp", int stars = 0) {
    return {{"time", time},
            {"player", {{"lives", lives}, {"state", state}}},
            {"board", {{"startEmpty", 2000}}},
            {"enemies",
             nlohmann::json::array({{{"kind", "Balls"}}, {{"kind", "Balls"}}, {{"kind", "Harvester"}}})},
            {"panels", {{"levelComplete", complete}, {"stars", stars}}}};
}

GameResult Game(int level, int seed, bool won, float time = 0) {
    GameResult g;
    g.level = level;
    g.seed = seed;
    g.played = true;
    g.won = won;
    g.winTime = time;
    return g;
}
}  // namespace

TEST(BotGame, AWinIsTimedAndItsStarsReadOnceTheyLand) {
    BotGame game(7, 2);
    EXPECT_TRUE(game.Take(Snap(0.25f, 3, false)));
    EXPECT_TRUE(game.Take(Snap(10, 2, false)));  // a death
    // Only drops in the number of lives count: 3 to 2, up to 3 and down to 2 again make two lives
    // used, where first minus last would give one.
    EXPECT_TRUE(game.Take(Snap(12, 3, false)));  // a life pickup is no death undone
    EXPECT_TRUE(game.Take(Snap(20, 2, false)));  // another death
    EXPECT_TRUE(game.Take(Snap(31.5f, 2, true, "cmLevelCompleted", 1)));
    // The win time stays at the first winning snapshot, 31.5, while the stars come from this later
    // one: 3, not the 1 shown at first.
    EXPECT_FALSE(game.Take(Snap(31.5f + BotGame::kStarsLand, 2, true, "cmLevelCompleted", 3)));
    const GameResult r = game.Result();
    EXPECT_TRUE(r.played);
    EXPECT_TRUE(r.won);
    EXPECT_FLOAT_EQ(r.winTime, 31.5f);
    EXPECT_EQ(r.livesUsed, 2);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(r.openArea, 2000);
    EXPECT_EQ(r.enemies, (std::map<std::string, int>{{"Balls", 2}, {"Harvester", 1}}));
}

TEST(BotGame, TheLastLevelIsWonOnTheGameCompletePanel) {
    BotGame game(90, 1);
    EXPECT_TRUE(game.Take(Snap(1, 3, false)));
    nlohmann::json done = Snap(70, 3, false, "cmGameCompleted");
    done["panels"]["gameComplete"] = true;
    EXPECT_TRUE(game.Take(done));
    // The celebration may leave the board behind; the game still ends once the panel has had its time.
    EXPECT_FALSE(game.Take({{"time", 70 + BotGame::kStarsLand}}));
    EXPECT_TRUE(game.Result().won);
    EXPECT_FLOAT_EQ(game.Result().winTime, 70);
}

TEST(BotGame, AGameOverEndsTheGameLost) {
    BotGame game(7, 2);
    EXPECT_TRUE(game.Take(Snap(1, 3, false)));
    // Lives still stand at 3, so the state alone ends the game, and at once, with no wait as after
    // a win.
    EXPECT_FALSE(game.Take(Snap(60, 3, false, "cmGameOver")));
    EXPECT_FALSE(game.Result().won);
}

TEST(LevelReport, ListsLevelsWonOnTooFewSeedsAndSumsUpByDecade) {
    const LevelReport report({Game(1, 1, true, 20), Game(1, 2, true, 30), Game(1, 3, false),
                              Game(2, 1, false), Game(2, 2, true, 40), Game(2, 3, false),
                              Game(11, 1, true, 50), Game(11, 2, true, 50), Game(11, 3, true, 50)},
                             3);
    // Level 1 has exactly two wins and is not listed; level 2 has one and is.
    EXPECT_EQ(report.LevelsBelow(2), (std::vector<int>{2}));
    const std::string text = report.Markdown();
    // The 30.0 comes from the winning times 20, 30 and 40 alone; the zeros of the three lost games
    // would pull it down.
    EXPECT_NE(text.find("| 1-10 | 3/6 | 30.0 |"), std::string::npos) << text;
    // Level 11 is the highest played, so the second decade's label ends there.
    EXPECT_NE(text.find("| 11-11 | 3/3 | 50.0 |"), std::string::npos) << text;
    EXPECT_NE(text.find("| 2 | 1/3 | lost / 40.0 s / lost |"), std::string::npos) << text;
    EXPECT_EQ(text.find("| 21-"), std::string::npos);  // no games, no row
}
