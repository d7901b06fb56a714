/*
 * Drops single pickups onto the strip board and steps the game to check how they fall, spin and
 * pulse, at what height they rest, and when they hold still. The rest height depends on whether
 * ground lies within one and a half units, which Bonus::HasGroundNear decides. The last test
 * compares that answer with FullScan at random points on random boards. The fixture puts the
 * spawner's timer far off, so only pickups dropped by hand are on the board.
 */
#include "support/BoardFixture.h"

#include "bonuses/Bonus.h"
#include "bonuses/BonusController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/PickupTemplates.h"
#include "support/ComponentOf.h"
#include "ui/SceneFader.h"

#include <algorithm>
#include <random>
#include <string>

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The rest test taken literally: every board cell, none skipped.
bool FullScan(const BaseMap& map, float x, float z) {
    // Measured at height 1, whatever the height of the pickup itself. The comparison below is
    // strict, so a centre exactly 1.5 away is out of reach.
    const Vec3 at{x, 1, z};
    for (int i = 0; i < map.MaxX; ++i) {
        for (int j = 0; j < map.MaxY; ++j) {
            if ((*map.Grid)(i, j) != BaseMap::CM_EMPTY &&
                Vec3::Distance(BaseMap::GetPositionCorr(i, j), at) < 1.5f) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

// Pickups dropped by hand onto the strip board: ground on the outer three cells, open inside.
class BonusMotionTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Start(StripLevel());
        // Far longer than these tests run, so no spawned pickup joins the ones dropped here.
        ComponentOf<BonusController>(*engine->ActiveScene()->Find("BonusController")).TimeToBonus = 1000;
    }
    Bonus& Drop(float x, float z) const {
        GameObject& o = engine->ActiveScene()->Instantiate(PickupTemplates::Make().score, {x, 6, z});
        return ComponentOf<Bonus>(o);
    }
};

struct RestCase {
    const char* name;
    float x;
    float z;
    float height;

    friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
};

class BonusRest : public BonusMotionTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(BonusRest, SettlesAtOneInTheOpenAndAtThreeNearGround) {
    const Bonus& pickup = Drop(GetParam().x, GetParam().z);
    // At 8 units a second the drop from 6 to 1 takes under 38 frames, so after 60 the pickup has
    // come to rest.
    Step(60);
    EXPECT_EQ(pickup.GetTransform().position.y, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Spots, BonusRest,
                         ::testing::Values(RestCase{"OpenMiddle", 20, 20, 1},
                                           RestCase{"OnTheGroundEdge", 3, 20, 3},
                                           RestCase{"OneInsideTheEdgeIsOutOfReach", 4, 20, 1},
                                           RestCase{"ExactlyOneAndAHalfFromACentre", 4, 20.5f, 1},
                                           RestCase{"JustInsideOneAndAHalf", 3.99f, 20.5f, 3},
                                           RestCase{"FarCorner", 59, 43, 1},
                                           RestCase{"OverTheFarGround", 60.5f, 20, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BonusMotionTest, RisesToThreeWhenTheGroundUnderItFills) {
    const Bonus& pickup = Drop(20, 20);
    Step(60);
    ASSERT_EQ(pickup.GetTransform().position.y, 1);
    Map().SetFilled(20, 20);
    // One step is enough: the pickup is put at the new height at once and does not climb to it.
    Step(1);
    EXPECT_EQ(pickup.GetTransform().position.y, 3);
}

TEST_F(BonusMotionTest, FallsSpinsAndPulsesAtItsRates) {
    const Bonus& pickup = Drop(20, 20);
    const Transform& t = pickup.GetTransform();
    Step(1);
    EXPECT_FLOAT_EQ(t.position.y, 6 - 8 * kDt);
    Step(59);
    // Sixty frames are one second, so the yaw equals the rate of 32 degrees a second.
    EXPECT_NEAR(t.rotation.Yaw(), 32, 0.05f);

    float lowest = pickup.Scale;
    float highest = pickup.Scale;
    // Three seconds. At half a unit a second the scale needs half a second from 1 to 1.25 and as
    // long back, so both turning points are passed several times.
    for (int frame = 0; frame < 180; ++frame) {
        Step(1);
        EXPECT_EQ(t.scale, Vec3(pickup.Scale, pickup.Scale, pickup.Scale));
        lowest = std::min(lowest, pickup.Scale);
        highest = std::max(highest, pickup.Scale);
    }
    // Each bound is passed by at most one frame's growth before the pulse turns.
    EXPECT_GT(highest, 1.25f);
    EXPECT_LE(highest, 1.25f + 0.5f * kDt + 1e-5f);
    EXPECT_LT(lowest, 1.0f);
    EXPECT_GE(lowest, 1.0f - 0.5f * kDt - 1e-5f);
}

TEST_F(BonusMotionTest, HoldsStillDuringAFadeAndWithoutABoard) {
    // Set before the drop, so the pickup has not moved at all when it is compared. The flag is
    // static and must be cleared again for the second half of the test.
    SceneFader::isFading = true;
    const Bonus& faded = Drop(20, 20);
    Step(30);
    EXPECT_EQ(faded.GetTransform().position, Vec3(20, 6, 20));
    EXPECT_EQ(faded.GetTransform().scale, Vec3(1, 1, 1));
    SceneFader::isFading = false;

    // The scene's builder adds nothing, so there is no board for the pickup to test against.
    engine->RegisterScene("Bare", [](Scene&) {});
    ASSERT_TRUE(engine->StartScene("Bare"));
    const Bonus& stray = Drop(20, 20);
    Step(30);
    EXPECT_EQ(stray.GetTransform().position, Vec3(20, 6, 20));
}

// The rest test looks only at cells near the pickup; on random boards, including the row and column past
// the board that the grid also holds, it must answer exactly as the scan over every cell.
TEST_F(BonusMotionTest, NearCellRestTestMatchesTheFullScan) {
    // Any code other than CM_EMPTY counts as ground, so these are mixed to show that the kind
    // makes no difference.
    static constexpr int kCodes[] = {BaseMap::CM_WALL, BaseMap::CM_FILLED, BaseMap::CM_ENEMY,
                                     BaseMap::CM_NO_WAY, BaseMap::CM_JUST_FILLED};
    std::mt19937 rng(20261222);
    // Both ranges reach three units past the 64 by 48 board, so points outside it are tried as
    // well.
    std::uniform_real_distribution<float> across(-3, 67);
    std::uniform_real_distribution<float> deep(-3, 51);
    std::uniform_int_distribution<int> code(0, 4);
    std::uniform_int_distribution<int> side(-1, 1);
    // Anywhere; on a cell corner, as spawned; or one and a half from a centre, where rounding matters most.
    auto point = [&](int n) {
        const float x = across(rng);
        const float z = deep(rng);
        if (n % 3 == 0) {
            return Vec2{x, z};
        }
        if (n % 3 == 1) {
            return Vec2{std::round(x), std::round(z)};
        }
        // Floor plus a half is a cell centre. For x 10.3 and a side of 1 this gives 12, exactly
        // 1.5 from the centre at 10.5; with a side of 0 in depth that cell must not count as near.
        return Vec2{std::floor(x) + 0.5f + 1.5f * static_cast<float>(side(rng)),
                    std::floor(z) + 0.5f + 1.5f * static_cast<float>(side(rng))};
    };
    IntGrid& grid = *Map().Grid;
    int near = 0;
    int far = 0;
    for (int board = 0; board < 30; ++board) {
        // The share of filled cells grows from 0.5% on the first board to 58.5% on the last, which
        // gives both near and far answers.
        std::bernoulli_distribution filled(0.005 + 0.02 * board);
        // Width and Height take in the extra row and column, while FullScan stops at MaxX and
        // MaxY, so ground put out there must not change the answer.
        for (int i = 0; i < grid.Width(); ++i) {
            for (int j = 0; j < grid.Height(); ++j) {
                grid(i, j) = filled(rng) ? kCodes[code(rng)] : BaseMap::CM_EMPTY;
            }
        }
        for (int n = 0; n < 1500; ++n) {
            const auto [x, z] = point(n);
            const bool expected = FullScan(Map(), x, z);
            ASSERT_EQ(Bonus::HasGroundNear(Map(), x, z), expected)
                << "board " << board << " at " << x << ", " << z;
            ++(expected ? near : far);
        }
    }
    // Agreement would prove little if nearly every point gave the same answer, so each must occur
    // often among the 45000.
    EXPECT_GT(near, 1000);
    EXPECT_GT(far, 1000);
}
