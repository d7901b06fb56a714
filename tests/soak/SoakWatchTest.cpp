/*
 * Breaks one thing at a time on a running board and checks that the watch reports it, or stays
 * silent where the change is allowed. Each test begins on a landed strip board with one ball,
 * after a first clean AfterFrame call that gives the watch its starting values. The watch judges a
 * frame against what earlier calls recorded, so the order and number of Watch calls inside a test
 * are part of what it tests.
 */
#include "soak/SoakWatch.h"
#include "support/BoardFixture.h"
#include "ui/LevelManager.h"

#include <functional>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The watch must see each kind of fault it stands guard over; the soak's clean runs mean nothing otherwise.
class SoakWatchTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::vector<int> codes = StripLevel();
        Put(codes, 40, 30, 2);  // one ball
        StartLanded(codes);
        // Ball() takes the front of this list, so the tests rely on it holding just the ball put
        // at (40, 30).
        ASSERT_EQ(Map().Enemys.size(), 1u);
        ASSERT_THAT(watch.AfterFrame(*engine), IsEmpty());
    }

    std::vector<std::string> Watch() { return watch.AfterFrame(*engine); }
    Balls& Ball() const { return *Map().Enemys.front(); }

    std::vector<std::string> events;
    // The watch keeps a reference to `events`, so a test can push to the log later and the watch
    // sees it. Declared after the log, it is also destroyed before it.
    SoakWatch watch{events};
};

TEST_F(SoakWatchTest, AQuietFrameBreaksNothing) {
    Step(30);
    EXPECT_THAT(Watch(), IsEmpty());
}

struct BoardFault {
    const char* name;
    std::function<void(BaseMap&, Player&, Balls&)> breakIt;
    const char* report;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of its raw bytes.
void PrintTo(const BoardFault& fault, std::ostream* os) {
    *os << fault.name;
}

class SoakWatchFault : public SoakWatchTest, public ::testing::WithParamInterface<BoardFault> {};

TEST_P(SoakWatchFault, IsReported) {
    GetParam().breakIt(Map(), Cutter(), Ball());
    // ElementsAre with one matcher wants exactly one report, so a fault that trips a second check
    // as well fails the test.
    EXPECT_THAT(Watch(), ElementsAre(HasSubstr(GetParam().report)));
}

// The last argument turns each fault's name into part of its test name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Board, SoakWatchFault,
    ::testing::Values(
        BoardFault{"TrailCodeInTheGrid",
                   [](BaseMap& map, Player&, Balls&) { (*map.Grid)(10, 20) = BaseMap::CM_ENEMY; },
                   "grid cell (10, 20) holds 3"},
        BoardFault{"BallPastTheEdge",
                   [](BaseMap&, Player&, Balls& ball) {
                       ball.GetTransform().position = {-2, 3, 10};
                   },
                   "left the board at (-2.0"},
        BoardFault{"DeadBallOnTheList", [](BaseMap& map, Player&, Balls&) { map.Enemys.emplace_back(); },
                   "Enemys holds a destroyed enemy"},
        BoardFault{"CutterOffItsCells", [](BaseMap& map, Player& cutter, Balls&) { cutter.x = map.MaxX; },
                   "the cutter left the board"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SoakWatchTest, TheScoreMayFallOnlyOnAReplay) {
    Player::Score = 120;
    EXPECT_THAT(Watch(), IsEmpty());
    Player::Score = 40;
    EXPECT_THAT(Watch(), ElementsAre(HasSubstr("the score fell from 120 to 40")));
    // 90 counts as a rise because the watch now compares with 40, the last score it saw, and not
    // with the earlier 120.
    Player::Score = 90;
    EXPECT_THAT(Watch(), IsEmpty());
    events.push_back("level_restart");
    Player::Score = 0;
    EXPECT_THAT(Watch(), IsEmpty());
}

TEST_F(SoakWatchTest, LevelReachedNeverFalls) {
    LevelManager::LevelReached = 7;
    EXPECT_THAT(Watch(), IsEmpty());
    LevelManager::LevelReached = 6;
    EXPECT_THAT(Watch(), ElementsAre(HasSubstr("LevelReached fell from 7 to 6")));
    // Back at its peak of 7, LevelReached is quiet again, so the report below can come only from
    // the stored value falling from 9 to 2.
    LevelManager::LevelReached = 7;
    engine->prefs.SetInt("LevelReached", 9);
    EXPECT_THAT(Watch(), IsEmpty());
    engine->prefs.SetInt("LevelReached", 2);
    EXPECT_THAT(Watch(), ElementsAre(HasSubstr("LevelReached fell")));
}

TEST_F(SoakWatchTest, ObjectsLeftOverFromTheLastLoadAreALeak) {
    Start(StripLevel(), 2);
    EXPECT_THAT(Watch(), IsEmpty());
    Start(StripLevel(), 2);
    EXPECT_THAT(Watch(), IsEmpty()) << "a second load of the same level starts as the first did";
    Start(StripLevel(), 2);
    // With `<=` the loop makes 17 objects, one more than the slack of 16. They are made before the
    // watch sees this load, so they count as part of its start.
    for (size_t i = 0; i <= SoakWatch::kObjectSlack; ++i) {
        engine->ActiveScene()->CreateObject("Leftover");
    }
    EXPECT_THAT(Watch(), ElementsAre(HasSubstr("objects leak across loads")));
}
