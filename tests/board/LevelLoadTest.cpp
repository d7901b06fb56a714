/*
 * Checks how a level file becomes a playable board: cell codes turn into ground, open space and
 * enemies, and the level number picks the theme and the starting speed. Further tests run the
 * frame loop to time the bomb drops, then reset the board and load again in place, where old
 * enemies, counters and meshes must not survive. The rest feeds in broken files, through the whole
 * scene and straight into the parser, and expects one clear error and an empty board. Much of the
 * state is static (StopLogic, TimeLeft, Settings, eSpeed), so it outlives a single map object.
 */
#include "support/BoardFixture.h"
#include "support/FreshPlayState.h"
#include "support/LogCapture.h"

#include "board/LevelData.h"
#include "enemies/BallsBomba.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/SuperBall.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Time.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"
#include "support/ComponentOf.h"
#include "ui/LevelManager.h"

#include <cmath>

using LevelLoadTest = BoardFixture;

// The outer ring counts as open when the file leaves it empty, so the starting area is the full 64
// * 48 = 3072 cells.
TEST_F(LevelLoadTest, AllZeroFileGivesAnEmptyBoard) {
    Start(std::vector<int>(kW * kH, 0));
    EXPECT_EQ(Map().StartEmpty, kW * kH);
    EXPECT_TRUE(Map().Enemys.empty());
    EXPECT_EQ(Map().Persent, 0);
    EXPECT_EQ(Map().GetPersent(), 0);
    EXPECT_TRUE(Map().loadError.empty());
}

// The value for cell (x, y) sits at index x * 48 + y, so index 48 begins the second column. The
// check on (0, 1) catches swapped axes.
TEST_F(LevelLoadTest, ColumnsComeFirstInTheFile) {
    std::vector<int> codes(kW * kH, 0);
    codes[48] = 1;  // cell (1, 0)
    Start(codes);
    EXPECT_EQ((*Map().Grid)(1, 0), BaseMap::CM_FILLED);
    EXPECT_EQ((*Map().Grid)(0, 1), BaseMap::CM_EMPTY);
    EXPECT_EQ(Map().StartEmpty, kW * kH - 1);
}

TEST_F(LevelLoadTest, EnemyCodesPlaceTheirKindsAtCellCentres) {
    std::vector<int> codes = StripLevel();
    Put(codes, 10, 30, 2);
    Put(codes, 20, 30, 3);
    Put(codes, 30, 30, 4);
    Put(codes, 40, 30, 5);
    Start(codes, 4);
    BaseMap& map = Map();
    ASSERT_EQ(map.Enemys.size(), 4u);
    const std::vector<std::pair<std::string, Vec3>> expected{{"Balls", {10.5f, 1, 30.5f}},
                                                             {"BallsHeavy", {20.5f, 1, 30.5f}},
                                                             {"Harvester", {30.5f, 1, 30.5f}},
                                                             {"SuperBall", {40.5f, 1, 30.5f}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const Balls& enemy = *map.Enemys[i];
        EXPECT_EQ(enemy.KindName(), expected[i].first);
        EXPECT_EQ(enemy.GetTransform().position, expected[i].second);
        EXPECT_EQ(enemy.oldPos, expected[i].second);
        EXPECT_EQ(enemy.CollisionID, BaseMap::CM_FILLED);
        EXPECT_EQ(enemy.Object().tag, "EnemyTag");
    }
    EXPECT_EQ(dynamic_cast<const BallsHeavy&>(*map.Enemys[1]).brickMat, map.GetWpMaterial());
    EXPECT_EQ(dynamic_cast<const Harvester&>(*map.Enemys[2]).brickMat, map.GetWpMaterial());
    EXPECT_EQ(dynamic_cast<const Harvester&>(*map.Enemys[2]).currentXY, Cell(30, 30));
    EXPECT_EQ(dynamic_cast<const SuperBall&>(*map.Enemys[3]).brickMat, map.GetWpMaterial());
    ASSERT_EQ(map.Gaps.size(), 3u);
    EXPECT_EQ(map.GetWpMaterial(), map.Gaps[0]);  // level 4 takes theme slot (4 - 1) mod 3
    EXPECT_EQ((*map.Grid)(50, 30), BaseMap::CM_EMPTY);
    // The area stays at 2436 cells with four enemies placed: an enemy code marks open ground, not
    // a filled cell.
    EXPECT_EQ(map.StartEmpty, 58 * 42);
}

TEST_F(LevelLoadTest, MaterialIndexWrapsByLevel) {
    Start(StripLevel());
    // This ball is not part of the board; pointing enemyObj at a plain object gives InitMaterial a
    // renderer to write to.
    Balls ball;
    GameObject& body = engine->ActiveScene()->CreateObject("Body");
    ball.enemyObj = &body;
    for (int i = 0; i < 5; ++i) {
        ball.Mat.push_back(std::make_shared<const Material>(Material{"m" + std::to_string(i), {}}));
    }
    // The index is (level - 1) mod the number of materials: with five of them level 6 wraps to 0,
    // and level 5 takes the last, 4.
    ball.InitMaterial(6);
    EXPECT_EQ(body.renderer.material, ball.Mat[0]);
    ball.InitMaterial(5);
    EXPECT_EQ(body.renderer.material, ball.Mat[4]);
    ball.Mat.clear();
    ball.InitMaterial(2);  // nothing to choose from: unchanged
    EXPECT_EQ(body.renderer.material->name, "m4");
}

TEST_F(LevelLoadTest, ThinningLeavesOutTheFirstBallTheThirdHeavyAndTheSecondHarvester) {
    std::vector<int> codes = StripLevel();
    for (int i = 0; i < 3; ++i) {
        Put(codes, 10, 10 + 5 * i, 2);
        Put(codes, 20, 10 + 5 * i, 3);
        Put(codes, 30, 10 + 5 * i, 4);
        Put(codes, 40, 10 + 5 * i, 5);
    }
    Start(codes);
    BaseMap& map = Map();
    // Start has already placed the full set, so the board is emptied first; otherwise the thinned
    // enemies would be added to the twelve from the load. EnemyDec is raised after Start, which
    // leaves it at 0, and placement is then called directly.
    map.ResetAll();
    BaseMap::Settings->EnemyDec = 1;
    map.PlaceEnemies(codes, 1);
    std::vector<Vec3> placed;
    for (const auto& e : map.Enemys) {
        placed.push_back(e->GetTransform().position);
    }
    // Enemies appear in file order, column by column with y rising, and the counting that decides
    // who is left out runs separately for each kind. Twelve cells minus one ball, one heavy and
    // one harvester leave nine.
    const std::vector<Vec3> expected{{10.5f, 1, 15.5f}, {10.5f, 1, 20.5f},                      // balls 2, 3
                                     {20.5f, 1, 10.5f}, {20.5f, 1, 15.5f},                      // heavy 1, 2
                                     {30.5f, 1, 10.5f}, {30.5f, 1, 20.5f},                      // harvesters 1, 3
                                     {40.5f, 1, 10.5f}, {40.5f, 1, 15.5f}, {40.5f, 1, 20.5f}};  // every super
    EXPECT_EQ(placed, expected);
}

TEST_F(LevelLoadTest, WithoutThinningEveryEnemyCellYieldsAnEnemy) {
    std::vector<int> codes = StripLevel();
    for (int i = 0; i < 3; ++i) {
        for (int kind = 2; kind <= 5; ++kind) {
            Put(codes, 10 * kind, 10 + 5 * i, kind);
        }
    }
    Start(codes);
    EXPECT_EQ(BaseMap::Settings->EnemyDec, 0);
    EXPECT_EQ(Map().Enemys.size(), 12u);
}

TEST_F(LevelLoadTest, DifficultyIsTheSameForEveryLevel) {
    Start(StripLevel(), 17);
    const DIFFICULT& s = BaseMap::Settings;
    EXPECT_EQ(s.ScoreScale, 1.5f);
    EXPECT_EQ(s.EnemySpeedScale, 1.0f);
    EXPECT_EQ(s.EnemyDec, 0);
    EXPECT_FALSE(s.PossibleCrossWay);
    EXPECT_EQ(s.MaxBombs, 3);
}

TEST(EnemySpeedCurve, StartsByLevelAndRisesByATenthOverAHundredSeconds) {
    const FreshPlayState fresh;
    struct Case {
        int level;
        float start;
    };
    // The start is 1 + 0.05 * (level mod 5): level 4 gives 1.20, while 5 and 90 fall back to 1.00
    // and 6 begins again at 1.05.
    for (const Case c : {Case{1, 1.05f}, Case{4, 1.20f}, Case{5, 1.00f}, Case{6, 1.05f}, Case{90, 1.00f}}) {
        EnemySpeed curve;
        curve.Init(c.level % 5);
        EXPECT_FLOAT_EQ(curve.A, c.start);
        Time::deltaTime = 0.5f;
        for (int i = 0; i < 100; ++i) {
            curve.Update();
        }
        // Half the time brings only a quarter of the rise, 0.025 of 0.1, so the curve starts
        // gently; a straight line would give 0.05 here.
        EXPECT_NEAR(EnemySpeed::eSpeed, c.start + 0.025f, 1e-5f) << "level " << c.level << " after 50 s";
        for (int i = 0; i < 100; ++i) {
            curve.Update();
        }
        EXPECT_NEAR(EnemySpeed::eSpeed, c.start + 0.1f, 1e-5f) << "after 100 s";
        for (int i = 0; i < 100; ++i) {
            curve.Update();
        }
        // Time past 100 s must not push the speed further: t stops at 1.
        EXPECT_NEAR(EnemySpeed::eSpeed, c.start + 0.1f, 1e-5f) << "after 150 s";
        Time::deltaTime = 0;  // paused: the curve stands still
        curve.Update();
        EXPECT_FLOAT_EQ(curve.t, 1.0f);
    }
}

TEST_F(LevelLoadTest, LoadStartsTheSpeedCurveFromTheLevelNumber) {
    Start(StripLevel(), 5);
    // Level 5 mod 5 is 0, hence the lowest start; C is the end value, a tenth above A.
    EXPECT_FLOAT_EQ(BaseMap::Acceleration->A, 1.0f);
    EXPECT_FLOAT_EQ(BaseMap::Acceleration->C, 1.1f);
    EXPECT_EQ(BaseMap::Acceleration->t, 0);
}

TEST_F(LevelLoadTest, FourBombsDropThenTheFifthWaitsForTheCountToReset) {
    Start(StripLevel());
    BaseMap& map = Map();
    Cutter().Object().SetActive(false);  // out of the bombs' way, so no death resets the count
    // The reference is tested before KindName is called, since an entry may point to an enemy that
    // no longer exists.
    auto bombs = [&] {
        return std::count_if(map.Enemys.begin(), map.Enemys.end(),
                             [](const Ref<Balls>& e) { return e && e->KindName() == std::string("BallsBomba"); });
    };
    // The two steps bracket the limit: 599 frames make 9.98 s and 601 make 10.02 s.
    Step(599, 1.0f / 60);  // 9.98 s: the timer is not above 10 yet
    EXPECT_EQ(bombs(), 0);
    Step(2, 1.0f / 60);
    EXPECT_EQ(bombs(), 1);
    // MaxBombs is 3, yet the bomb due at a count of 3 still drops. At a count of 4 the one due
    // near 50 s is held back.
    Step(60 * 45, 1.0f / 60);  // 55 s: bombs at about 10, 20, 30 and 40 s
    EXPECT_EQ(map.NumBombs, 4);
    EXPECT_EQ(bombs(), 4);
    map.NumBombs = 0;  // as a cutter death does
    // A single frame is enough because the timer is not restarted while a bomb is held back; it
    // already stands above the limit.
    Step(1);
    EXPECT_EQ(bombs(), 5);
    const Balls& latest = *map.Enemys.back();
    EXPECT_EQ(latest.CollisionID, BaseMap::CM_EMPTY);
    EXPECT_FALSE(latest.affectFilling);
    const Vec3 p = latest.oldPos;  // where it was dropped; the reflection may already have moved it
    EXPECT_EQ(p.y, 12);
    // Bombs are dropped on whole coordinates, the corners of cells, unlike enemies from the file,
    // which start at cell centres.
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_EQ(p.z, std::floor(p.z));
    EXPECT_TRUE(p.z == 2 || p.z == 46 || p.x == 2 || p.x == 62);
}

TEST_F(LevelLoadTest, WithoutABombTemplateTheTimerStillRestarts) {
    Start(StripLevel());
    BaseMap& map = Map();
    map.EnemyB = nullptr;
    Step(601);
    // A reading under 0.1 shows that the timer went back to zero although nothing was dropped;
    // left running, it would hold the sum of all 601 frames.
    EXPECT_LT(map.TimeToBomba, 0.1f);
    EXPECT_EQ(map.NumBombs, 0);
    EXPECT_TRUE(map.Enemys.empty());
}

TEST_F(LevelLoadTest, ResetAllClearsTheBoardForAReload) {
    std::vector<int> codes = StripLevel();
    Put(codes, 20, 20, 2);
    Put(codes, 40, 30, 3);
    Start(codes);
    BaseMap& map = Map();
    // Enough frames pass for the bomb timer and count to leave zero, so the zeros checked after
    // the reset mean something.
    Step(700);
    map.isLevelCompl = true;
    BaseMap::StopLogic = true;
    Player::TimeLeft = 12;
    // The reference is taken before the reset because Enemys is empty afterwards. It turns false
    // once the object is gone.
    const ObjectRef firstEnemy = map.Enemys[0].Object();
    map.ResetAll();
    EXPECT_TRUE(map.Enemys.empty());
    EXPECT_EQ(std::count(map.Grid->Cells().begin(), map.Grid->Cells().end(), BaseMap::CM_EMPTY), 65 * 49);
    EXPECT_EQ(map.TimeToBomba, 0);
    EXPECT_EQ(map.NumBombs, 0);
    EXPECT_FALSE(BaseMap::StopLogic);
    EXPECT_FALSE(map.isLevelCompl);
    EXPECT_EQ(Player::TimeLeft, 60);
    Step(1);
    EXPECT_FALSE(firstEnemy);  // destroyed at the end of the frame
    EXPECT_TRUE(engine->ActiveScene()->FindAllWithTag("EnemyTag").empty());
    // Exactly two enemies and the full open area show that nothing from the first run was carried
    // over.
    map.LoadMap(1);
    EXPECT_EQ(map.Enemys.size(), 2u);
    EXPECT_EQ(map.CountCells(*map.Grid, BaseMap::CM_EMPTY), 58 * 42);
}

// A replay or the next level loads in place, long after the first frame drew the board: the load itself
// must redraw the ground and the gap walls in the new level's shape and theme.
TEST_F(LevelLoadTest, ALoadInPlaceRedrawsTheGroundAndGapsInTheNewTheme) {
    Start(StripLevel(), 1);
    Step(1);
    std::vector<int> next = StripLevel();
    // The extra wall gives level 2 a different shape, so meshes kept from level 1 could not pass.
    for (int y = 10; y < 30; ++y) {
        Put(next, 20, y, 1);
    }
    ASSERT_TRUE(TextFile::WriteAtomically(LevelPath(2), ToJson(next)));
    BaseMap& map = Map();
    // No frame is stepped between the load and the checks, so a redraw done by the frame loop
    // cannot hide one missing from LoadMap.
    map.ResetAll();
    map.LoadMap(2);
    const GameObject& ground = map.TrisStatic->Object();
    const GameObject& walls = map.TrisGap->Object();
    EXPECT_EQ(ground.renderer.material, map.Up[1]);
    EXPECT_EQ(walls.renderer.material, map.Gaps[1]);
    EXPECT_EQ(map.GapPlane->renderer.material, map.Gaps[1]);
    // The meshes are copied because the update below rebuilds them; through the pointers the new
    // vertices would be compared with themselves.
    const Mesh loadedGround = *map.TrisStatic->m;
    const Mesh loadedWalls = *map.TrisGap->m;
    map.UpdateGapsAndStaticMesh();  // what the board looks like drawn from the new grid
    EXPECT_EQ(loadedGround.vertices, map.TrisStatic->m->vertices);
    EXPECT_EQ(loadedWalls.vertices, map.TrisGap->m->vertices);
}

TEST_F(LevelLoadTest, FloorQuadCoversTheBoardWithTheThemeFloor) {
    Start(StripLevel(), 2);
    const GameObject& quad = *Map().plane;
    EXPECT_EQ(quad.tag, "FloorTag");
    EXPECT_EQ(quad.transform.position, Vec3(32, 0, 24));
    // The quad is 64 by 48 in its own x and y, and its rotation lays it flat, so the board's depth
    // is in scale y.
    EXPECT_EQ(quad.transform.scale, Vec3(64, 48, 1));
    EXPECT_NEAR(quad.transform.rotation.Rotate({0, 0, -1}).y, 1.0f, 1e-6f);  // faces up
    EXPECT_EQ(quad.renderer.material, Map().Down[1]);
}

// One broken file: an empty text means that no file is written at all, and reason is a part of the
// expected error, not the whole message.
struct BadLevel {
    const char* name;
    std::string text;
    const char* reason;
};

// GoogleTest finds this overload by argument type and prints the short name instead of the file
// text, which runs to a megabyte in one case.
void PrintTo(const BadLevel& c, std::ostream* os) {
    *os << c.name;
}

// An open board whose value at `index` is `code`.
std::string OpenBoardWith(size_t index, int code) {
    std::vector<int> codes(64 * 48, 0);
    codes[index] = code;
    return BoardFixture::ToJson(codes);
}

// BoardFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadLevelTest : public BoardFixture, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelTest, IsReportedAndLeavesAnEmptyBoard) {
    // The capture has to exist before the scene starts, because the load writes its error line
    // then.
    LogCapture log;
    const BadLevel& c = GetParam();
    if (c.text.empty()) {
        LevelManager::CurrentLevel = 3;
        ASSERT_TRUE(engine->StartScene("MainGame"));  // no file written
    } else {
        StartText(c.text, 3);
    }
    const BaseMap& map = Map();
    EXPECT_NE(map.loadError.find("Levels/3.json"), std::string::npos) << map.loadError;
    EXPECT_NE(map.loadError.find(c.reason), std::string::npos) << map.loadError;
    // The failure is logged once, with the same text that loadError keeps; the player sees only
    // the shorter message.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], map.loadError);
    EXPECT_EQ(ComponentOf<Text>(*engine->ActiveScene()->Find("Message")).text, "Level 3 could not be loaded");
    EXPECT_TRUE(map.Enemys.empty());
    EXPECT_EQ(map.CountCells(*map.Grid, BaseMap::CM_EMPTY), kW * kH);
    Step(11 * 60);  // the scene keeps running, and drops no bombs onto the empty board
    EXPECT_TRUE(map.Enemys.empty());
    EXPECT_TRUE(engine->ActiveScene()->FindAllWithTag("EnemyTag").empty());
}

// The cases fail at different stages: finding the file, its size, its JSON, its shape, its values,
// and then the board they describe. TooLarge is valid JSON padded with spaces, so its size is what
// gets it refused, and Crowded asks for 3072 enemies against a limit of 64. The names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLevelTest,
    ::testing::Values(BadLevel{"Missing", "", "no such file"},
                      BadLevel{"TooLarge", "{\"data\": [" + std::string(TextFile::kLevelLimit, ' ') + "]}",
                               "larger than 1024 KB"},
                      BadLevel{"UnknownCode", OpenBoardWith(1000, 7), "index 1000 is 7, not a cell code"},
                      BadLevel{"Crowded", BoardFixture::ToJson(std::vector<int>(64 * 48, 2)),
                               "more than 64 enemies"},
                      BadLevel{"NotJson", "this is not json", "not valid JSON"},
                      BadLevel{"Array", "[1, 2, 3]", "not a JSON object"},
                      BadLevel{"NoData", "{\"cells\": []}", "no array \"data\""},
                      BadLevel{"Short", BoardFixture::ToJson(std::vector<int>(100, 0)), "holds 100 values"},
                      BadLevel{"Truncated", "{\"data\": [0, 0, 0", "not valid JSON"},
                      BadLevel{"NoOpenCell", BoardFixture::ToJson(std::vector<int>(64 * 48, 1)),
                               "no open cell"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelDataParse, ChecksEveryValue) {
    std::string error;
    // Parse is asked for four values: fewer are an error, more are cut off, even when the extra
    // ones are valid codes. Large integers must be checked before they are narrowed to int, or
    // 18446744073709551615 could turn into -1 and be reported wrongly. 1e400 does not fit a double
    // and already fails as JSON. Bytes outside ASCII are written as escapes in the message.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"data": [0, 1, 2, 3]})", ""},
        {R"({"data": [0, 1, 2, 3, 4, 5], "name": "x"})", ""},
        {R"({"data": [0, 1, 2]})", "holds 3 values, at least 4"},
        {R"({"data": [0, 1.5, 2, 3]})", "index 1 is 1.5, not a cell code"},
        {R"({"data": [0, "1", 2, 3]})", "index 1 is \"1\", not a cell code"},
        {R"({"data": [0, 1, 2, 99999999999]})", "index 3 is 99999999999, not a cell code"},
        {R"({"data": [0, 1, 2, 18446744073709551615]})", "index 3 is 18446744073709551615, not a cell code"},
        {R"({"data": [0, 1, 2, 2147483648]})", "index 3 is 2147483648, not a cell code"},
        {R"({"data": [0, 1, 2, 2147483647]})", "index 3 is 2147483647, not a cell code"},
        {R"({"data": [0, 1, 2, -2147483648]})", "index 3 is -2147483648, not a cell code"},
        {R"({"data": [0, -1, 2, 3]})", "index 1 is -1, not a cell code"},
        {R"({"data": [0, 1, 7, 3]})", "index 2 is 7, not a cell code"},
        {R"({"data": [99, 1, 2, 3]})", "index 0 is 99, not a cell code"},
        {"{\"data\": [0, \"\xc3\xa9\", 2, 3]}", "index 1 is \"\\xc3\\xa9\", not a cell code"},
        {R"({"data": {"0": 1}})", "no array"},
        {R"({"data": [0, 1, 2, 1e400]})", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const auto& [text, reason] : cases) {
        // The string is shared by the cases, so an old message could otherwise satisfy a later
        // one.
        error.clear();
        const auto level = LevelData::Parse(text, 4, &error);
        if (reason.empty()) {
            // The assertion stops the test here, since the next line reads through level.
            ASSERT_TRUE(level) << text << ": " << error;
            EXPECT_EQ(level->data, (std::vector<int>{0, 1, 2, 3}));
        } else {
            EXPECT_FALSE(level) << text;
            EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
        }
    }
}
