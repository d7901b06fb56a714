#include "support/BoardFixture.h"

#include "app/ReferenceCapture.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "support/ComponentOf.h"
#include "ui/LevelManager.h"

#include <cmath>
#include <limits>
#include <set>

namespace {
constexpr int E = BaseMap::CM_EMPTY;
constexpr int F = BaseMap::CM_FILLED;

struct Outcome {
    IntGrid grid;
    IntGrid fill;
    IntGrid forStatic;
    int score;
    float persent;
    bool operator==(const Outcome&) const = default;
};
}  // namespace

class CaptureTest : public BoardFixture {
protected:
    Balls& AddEnemy(const Template& from, float x, float z) {
        GameObject& o = engine->ActiveScene()->Instantiate(from, {x, 1, z});
        Balls& ball = ComponentOf<Balls>(o);
        ball.CollisionID = BaseMap::CM_FILLED;
        Map().Enemys.emplace_back(&ball);
        return ball;
    }
    void SetTrail(const std::vector<Cell>& cells) {
        Player& cutter = Cutter();
        cutter.Way.clear();
        for (const Cell c : cells) {
            cutter.Way.emplace_back(c, nullptr);
        }
        cutter.isCtrlKeyPressesd = true;
    }
    Outcome Run(const IntGrid& start, const std::vector<Cell>& trail, bool literal) {
        BaseMap& map = Map();
        *map.Grid = start;
        map.isLevelCompl = false;
        BaseMap::StopLogic = false;
        Player::Score = 0;
        Player::State = Player::cmMoveUp;
        SetTrail(trail);
        if (literal) {
            ReferenceCapture::Run(map, Cutter());
        } else {
            map.Capture();
        }
        return {*map.Grid, *map.FillGrid, *map.GridForStatic, Player::Score, map.Persent};
    }
    static std::vector<Cell> Column(int x, int y0, int y1) {
        std::vector<Cell> cells;
        for (int y = y0; y <= y1; ++y) {
            cells.push_back({x, y});
        }
        return cells;
    }
};

TEST_F(CaptureTest, ClosingATrailAcrossAnOpenBoardFillsBothSidesAndWins) {
    Start(StripLevel());
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 60) {
            Cutter().Object().SendMessage("AcceptMoveCmd", "Up");  // still dropping in: refused
        }
        if (frame == 90) {
            Cutter().Object().SendMessage("AcceptMoveCmd", "Up");
        }
        Step(1);
        if (frame == 60) {
            EXPECT_EQ(Player::State, Player::cmBorning);
        }
    }
    Step(90);  // the level-complete panel's three stars (fast, and more than 105 % filled) have landed
    const BaseMap& map = Map();
    EXPECT_EQ(map.CountCells(*map.Grid, E), 0);
    EXPECT_EQ(Player::Score, static_cast<int>(1.5 * (29 * 42 + 28 * 42)) + 200 + 300 + 400);
    EXPECT_TRUE(map.isLevelCompl);
    EXPECT_TRUE(BaseMap::StopLogic);
    EXPECT_EQ(Player::State, Player::cmLevelCompleted);
    EXPECT_TRUE(Cutter().Way.empty());
    EXPECT_FLOAT_EQ(Cutter().GetTransform().position.x, 32.5f);
}

TEST_F(CaptureTest, EachTrailCellFillsTheFirstEnemyFreeRegionInDirectionOrder) {
    std::vector<int> codes = StripLevel();
    for (int y = 3; y <= 44; ++y) {
        Put(codes, 20, y, 1);  // a wall splits the board; the trail cell is its only gap
    }
    Put(codes, 20, 20, 0);
    Start(codes);
    const IntGrid start = *Map().Grid;
    const Outcome single = Run(start, {{20, 20}}, false);
    EXPECT_EQ(single.grid(19, 20), F);
    EXPECT_EQ(single.grid(30, 20), E) << "the right region must stay open";
    EXPECT_EQ(single.score, static_cast<int>(1.5 * 17 * 42));
    EXPECT_EQ(single.fill(20, 20), F);  // the trail cell is ground, not a captured cell
    EXPECT_EQ(single.fill(19, 20), BaseMap::CM_JUST_FILLED);
    EXPECT_EQ(single.forStatic(19, 20), E);  // the static surface shows the board before the fill
}

TEST_F(CaptureTest, RegionsHoldingAnEnemyStayOpen) {
    Start(StripLevel());
    const IntGrid start = *Map().Grid;
    const auto trail = Column(32, 3, 44);
    AddEnemy(Map().Enemy, 10.5f, 20.5f);
    AddEnemy(Map().Enemy, 50.5f, 20.5f);
    const Outcome both = Run(start, trail, false);
    EXPECT_EQ(both.score, 0);
    EXPECT_EQ(both.grid(10, 10), E);
    EXPECT_EQ(both.grid(50, 10), E);
    EXPECT_NEAR(both.persent, (42.0 * 100.0 / 2436.0) * 100.0 / 75.0, 1e-4);  // just the trail's share

    Map().Enemys.pop_back();
    const Outcome one = Run(start, trail, false);
    EXPECT_EQ(one.grid(10, 10), E);
    EXPECT_EQ(one.grid(50, 10), F);
    EXPECT_EQ(one.score, static_cast<int>(1.5 * 28 * 42));
}

TEST_F(CaptureTest, AnEnemyOccupiesTheCellOfItsCentreAndBombsDoNotCount) {
    std::vector<int> codes = StripLevel();
    for (int y = 3; y <= 44; ++y) {
        Put(codes, 10, y, 1);  // a wall: the region 11..31 lies between it and the trail
    }
    Start(codes);
    const IntGrid start = *Map().Grid;
    const auto trail = Column(32, 3, 44);
    // On the wall at x = 10.0 the enemy's cell is column 10, next to the region: the region stays open.
    Balls& enemy = AddEnemy(Map().Enemy, 10.0f, 20.5f);
    EXPECT_EQ(Run(start, trail, false).grid(15, 5), E);
    // At 9.999 its cell is column 9, behind the wall: the region fills.
    enemy.GetTransform().position.x = 9.999f;
    EXPECT_EQ(Run(start, trail, false).grid(15, 5), F);
    enemy.GetTransform().position.x = 20.5f;
    EXPECT_EQ(Run(start, trail, false).grid(15, 5), E);
    enemy.affectFilling = false;  // as every bomb
    EXPECT_EQ(Run(start, trail, false).grid(15, 5), F);
}

// Only an enemy whose centre lies on the board counts; one just off an edge, or at no position at all,
// must not be taken for the edge cell it would truncate to.
TEST_F(CaptureTest, AnEnemyOffTheBoardDoesNotHoldARegionOpen) {
    Start(std::vector<int>(kW * kH, 0));
    const IntGrid start = *Map().Grid;
    const auto trail = Column(32, 0, 47);
    AddEnemy(Map().Enemy, 50.5f, 20.5f);  // holds the right side open
    Balls& stray = AddEnemy(Map().Enemy, 0, 0);
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vec3> offBoard{{-0.5f, 1, 20.5f}, {10.5f, 1, -0.5f},  {-0.99f, 1, -0.99f},
                                     {64.0f, 1, 20.5f}, {10.5f, 1, 48.0f},  {std::nanf(""), 1, 20.5f},
                                     {1e10f, 1, 20.5f}, {-1e10f, 1, 20.5f}, {10.5f, 1, -inf}};
    for (const Vec3& at : offBoard) {
        stray.GetTransform().position = at;
        const Outcome outcome = Run(start, trail, false);
        EXPECT_EQ(outcome.grid(0, 20), F) << ::testing::PrintToString(at);
        EXPECT_EQ(outcome.grid(40, 20), E) << ::testing::PrintToString(at);
    }
    stray.GetTransform().position = {0.5f, 1, 20.5f};  // on the board after all
    EXPECT_EQ(Run(start, trail, false).grid(0, 20), E);
}

TEST_F(CaptureTest, ScoreIsTheWholePartOfOneAndAHalfPerCapturedCell) {
    std::vector<int> codes(kW * kH, 1);
    for (int x = 10; x <= 12; ++x) {
        Put(codes, x, 10, 0);  // three open cells beside the trail cell (13, 10)
    }
    Put(codes, 13, 10, 0);
    Start(codes);
    const Outcome outcome = Run(*Map().Grid, {{13, 10}}, false);
    EXPECT_EQ(outcome.score, 4);
    EXPECT_EQ(Map().GetJustFiled(), 0);
}

TEST_F(CaptureTest, TargetIsThreeQuartersOfTheStartingOpenArea) {
    Start(StripLevel());
    BaseMap& map = Map();
    map.StartEmpty = 100;
    IntGrid grid(kW + 1, kH + 1);
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            grid(x, y) = F;
        }
    }
    for (int i = 0; i < 25; ++i) {
        grid(5 + i, 5) = E;
    }
    *map.Grid = grid;
    EXPECT_TRUE(map.CheckLevelCompl());
    EXPECT_FLOAT_EQ(map.Persent, 100.0f);
    EXPECT_TRUE(map.isLevelCompl);
    EXPECT_TRUE(BaseMap::StopLogic);
    EXPECT_EQ(Player::State, Player::cmLevelCompleted);

    grid(4, 5) = E;  // 26 still open: 74 % is not enough
    *map.Grid = grid;
    map.isLevelCompl = false;
    EXPECT_FALSE(map.CheckLevelCompl());
}

TEST_F(CaptureTest, CompletingTheLastLevelCelebratesAndLeavesTheStopFlag) {
    Start(StripLevel(), 90);
    LevelManager::CurrentLevel = 90;
    BaseMap& map = Map();
    map.StartEmpty = 1;
    map.Grid = std::make_unique<IntGrid>(kW + 1, kH + 1);
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            (*map.Grid)(x, y) = F;
        }
    }
    EXPECT_TRUE(map.CheckLevelCompl());
    EXPECT_EQ(Player::State, Player::cmGameCompleted);
    EXPECT_FALSE(BaseMap::StopLogic);
}

// A level file without open space is refused; a board filled up before a failed reload still has a
// progress.
TEST_F(CaptureTest, ABoardWithoutOpenSpaceCountsAsDone) {
    Start(StripLevel());
    BaseMap& map = Map();
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            map.SetFilled(x, y);
        }
    }
    map.GetPersentFirstTime();
    EXPECT_EQ(map.StartEmpty, 0);
    EXPECT_FLOAT_EQ(map.GetPersent(), 100.0f);
}

TEST_F(CaptureTest, RemovingEnemiesOnDeathTakesTheMarkedOnesInOrder) {
    Start(StripLevel());
    BaseMap& map = Map();
    map.NumBombs = 3;
    EXPECT_TRUE(map.RemoveEnemys());
    EXPECT_EQ(map.NumBombs, 0);
    Balls& keep = AddEnemy(map.Enemy, 20.5f, 20.5f);
    Balls& bombA = AddEnemy(map.EnemyB, 30.5f, 20.5f);
    Balls& bombB = AddEnemy(map.EnemyB, 40.5f, 20.5f);
    Step(1);  // begin: the ball's start clears the flag; bombs set it again when they exist
    bombA.RemoveOnPlayerDie = bombB.RemoveOnPlayerDie = true;
    EXPECT_FALSE(map.RemoveEnemys());
    ASSERT_EQ(map.Enemys.size(), 2u);
    EXPECT_EQ(map.Enemys[1].Get(), &bombB);
    EXPECT_FALSE(map.RemoveEnemys());
    EXPECT_TRUE(map.RemoveEnemys());
    ASSERT_EQ(map.Enemys.size(), 1u);
    EXPECT_EQ(map.Enemys[0].Get(), &keep);
}

// Random boards, trails and enemy sets: the region-labelling capture must match the literal one exactly.
TEST_F(CaptureTest, FastCaptureMatchesTheLiteralOneOnRandomBoards) {
    Start(StripLevel());
    BaseMap& map = Map();
    map.TrisStatic = {};
    map.TrisGap = {};
    map.TrisDynamic = {};
    Random::Seed(2024);
    int filledSomething = 0;
    int keptOpen = 0;
    for (int round = 0; round < 1200; ++round) {
        IntGrid start(kW + 1, kH + 1);
        for (int x = 0; x < kW; ++x) {
            for (int y = 0; y < kH; ++y) {
                start(x, y) = (x < 3 || x > 60 || y < 3 || y > 44) ? F : E;
            }
        }
        const int blobs = Random::Range(0, 40);
        for (int b = 0; b < blobs; ++b) {
            const int x0 = Random::Range(1, 62);
            const int y0 = Random::Range(1, 46);
            const int w = Random::Range(1, 12);
            const int h = Random::Range(1, 12);
            for (int x = x0; x < std::min(x0 + w, kW); ++x) {
                for (int y = y0; y < std::min(y0 + h, kH); ++y) {
                    start(x, y) = F;
                }
            }
        }
        // A self-avoiding walk over empty interior cells, as the cutter lays it.
        std::vector<Cell> trail;
        std::set<std::pair<int, int>> used;
        Cell c{Random::Range(1, 63), Random::Range(1, 47)};
        const int length = Random::Range(0, 5) == 0 ? Random::Range(1, 300) : Random::Range(1, 40);
        for (int step = 0; step < length * 4 && static_cast<int>(trail.size()) < length; ++step) {
            if (start(c.x, c.y) == E && c.x >= 1 && c.x <= 62 && c.y >= 1 && c.y <= 46 &&
                used.insert({c.x, c.y}).second) {
                trail.push_back(c);
            }
            const int heading = Random::Range(0, 4);
            const Cell next{c.x + (heading == 0) - (heading == 1), c.y + (heading == 2) - (heading == 3)};
            if (next.x >= 1 && next.x <= 62 && next.y >= 1 && next.y <= 46) {
                c = next;
            }
        }
        if (trail.empty()) {
            trail.push_back({32, 20});
            start(32, 20) = E;
        }
        for (const Ref<Balls>& e : map.Enemys) {
            engine->ActiveScene()->Destroy(e->Object());
        }
        map.Enemys.clear();
        const int enemies = Random::Range(0, 7);
        for (int k = 0; k < enemies; ++k) {
            const bool onGrid = Random::Range(0, 3) == 0;  // whole numbers hit cell edges
            const float x = onGrid ? static_cast<float>(Random::Range(0, 64)) : Random::Range(0.0f, 63.99f);
            const float z = onGrid ? static_cast<float>(Random::Range(0, 48)) : Random::Range(0.0f, 47.99f);
            Balls& ball = AddEnemy(Random::Range(0, 5) == 0 ? map.EnemyB : map.Enemy, x, z);
            ball.affectFilling = ball.KindName() != std::string("BallsBomba");
        }
        const Outcome fast = Run(start, trail, false);
        const Outcome literal = Run(start, trail, true);
        ASSERT_EQ(fast, literal) << "round " << round;
        filledSomething += fast.score > 0 ? 1 : 0;
        const bool openBesideTrail = std::any_of(trail.begin(), trail.end(), [&](Cell t) {
            return fast.grid(t.x - 1, t.y) == E || fast.grid(t.x + 1, t.y) == E || fast.grid(t.x, t.y - 1) == E ||
                   fast.grid(t.x, t.y + 1) == E;
        });
        keptOpen += openBesideTrail ? 1 : 0;
        Step(1);  // let the removed enemies go
    }
    EXPECT_GT(filledSomething, 300);  // the cases exercise real fills, not only empty captures
    EXPECT_GT(keptOpen, 300);  // and regions that an enemy kept open
}
