#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BotFixtures.h"
#include "bot/CapturePreview.h"

namespace {
// A vertical trail at x = 5 across a 12 x 8 ring board: 10 x 6 open cells, 6 on the trail, 24 left, 30 right.
std::vector<Cell> Wall() {
    std::vector<Cell> trail;
    for (int y = 1; y <= 6; ++y) {
        trail.push_back({5, y});
    }
    return trail;
}
}  // namespace

TEST(CapturePreview, FillsEveryRegionTheTrailTouchesThatHoldsNoEnemy) {
    const BotView view = RingBoard(12, 8);
    struct Case {
        std::vector<Cell> enemies;
        int gain;
    };
    const std::vector<Case> cases{
        {{}, 60},               // no enemy: everything
        {{{2, 3}}, 6 + 30},     // an enemy on the left: the trail and the right side
        {{{9, 5}}, 6 + 24},     // on the right: the trail and the left
        {{{2, 3}, {9, 5}}, 6},  // on both sides: only the trail itself
        {{{0, 0}}, 60},         // an enemy on the ground stops no fill
    };
    for (const Case& c : cases) {
        CapturePreview preview(view);
        EXPECT_EQ(preview.Gain(Wall(), c.enemies), c.gain) << "enemies: " << c.enemies.size();
    }
}

TEST(CapturePreview, RepeatedCallsForgetTheLastTrail) {
    const BotView view = RingBoard(12, 8);
    CapturePreview preview(view);
    EXPECT_EQ(preview.Gain(Wall(), {{2, 3}}), 36);
    // A short stub out of the bottom edge closes nothing off: just its own two cells.
    EXPECT_EQ(preview.Gain({{3, 1}, {3, 2}}, {{2, 3}}), 2);
    EXPECT_EQ(preview.Gain(Wall(), {{9, 5}}), 30);
}

namespace {
// The count the slow way: every region next to the trail flooded to its end, then kept if no enemy is in it.
int FloodedGain(const BotView& view, const std::vector<Cell>& trail, const std::vector<Cell>& enemies) {
    std::vector<char> onTrail(view.cells.size(), 0);
    std::vector<char> enemy(view.cells.size(), 0);
    std::vector<char> seen(view.cells.size(), 0);
    for (const Cell& c : trail) {
        onTrail[static_cast<size_t>(view.Index(c))] = 1;
    }
    for (const Cell& c : enemies) {
        if (view.Open(c)) {
            enemy[static_cast<size_t>(view.Index(c))] = 1;
        }
    }
    const auto free = [&](const Cell& c) {
        return view.Open(c) && !onTrail[static_cast<size_t>(view.Index(c))] &&
               !seen[static_cast<size_t>(view.Index(c))];
    };
    int gain = static_cast<int>(trail.size());
    for (const Cell& c : trail) {
        for (const BotDir d : {BotDir::Left, BotDir::Right, BotDir::Up, BotDir::Down}) {
            if (!free(Step(c, d))) {
                continue;
            }
            std::vector<Cell> region{Step(c, d)};
            seen[static_cast<size_t>(view.Index(region[0]))] = 1;
            bool holdsEnemy = false;
            for (size_t i = 0; i < region.size(); ++i) {
                holdsEnemy = holdsEnemy || enemy[static_cast<size_t>(view.Index(region[i]))];
                for (const BotDir e : {BotDir::Left, BotDir::Right, BotDir::Up, BotDir::Down}) {
                    const Cell n = Step(region[i], e);
                    if (free(n)) {
                        seen[static_cast<size_t>(view.Index(n))] = 1;
                        region.push_back(n);
                    }
                }
            }
            gain += holdsEnemy ? 0 : static_cast<int>(region.size());
        }
    }
    return gain;
}

// Up to five rectangles of ground inside the ring.
BotView BoardWithPockets(int pockets, std::mt19937& rng) {
    BotView view = RingBoard(30, 20);
    std::uniform_int_distribution<int> side(1, 6);
    for (int i = 0; i < pockets; ++i) {
        const int w = side(rng);
        const int h = side(rng);
        FillGround(view, std::uniform_int_distribution<int>(0, view.width - w)(rng),
                   std::uniform_int_distribution<int>(0, view.height - h)(rng), w, h);
    }
    return view;
}

// A cut as the bot drives it, through open cells from a random one: straight on, across and often back,
// closing off narrow pockets.
std::vector<Cell> RandomCut(const BotView& view, std::mt19937& rng) {
    std::uniform_int_distribution<int> dir(0, 3);
    std::uniform_int_distribution<int> length(1, 12);
    constexpr BotDir kDirs[] = {BotDir::Left, BotDir::Right, BotDir::Up, BotDir::Down};
    std::vector<Cell> cut{{std::uniform_int_distribution<int>(1, view.width - 2)(rng),
                           std::uniform_int_distribution<int>(1, view.height - 2)(rng)}};
    for (int leg = 0; leg < 3; ++leg) {
        const BotDir d = kDirs[dir(rng)];
        for (int n = length(rng); n > 0 && view.Open(Step(cut.back(), d)); --n) {
            cut.push_back(Step(cut.back(), d));
        }
    }
    return cut;
}
}  // namespace

// Boards with pockets of ground, cuts across them and enemies anywhere (on the ground and on the trail
// too): the count that stops at the first enemy agrees with flooding every region to its end, also when
// one preview counts many trails in a row.
TEST(CapturePreview, AgreesWithFloodingEveryRegionToItsEnd) {
    std::mt19937 rng(11);
    for (int board = 0; board < 12; ++board) {
        const BotView view = BoardWithPockets(board % 6, rng);
        std::uniform_int_distribution<int> x(0, view.width - 1);
        std::uniform_int_distribution<int> y(0, view.height - 1);
        CapturePreview preview(view);
        for (int cut = 0; cut < 40; ++cut) {
            const std::vector<Cell> trail = RandomCut(view, rng);
            std::vector<Cell> enemies;
            for (int n = cut % 6; n > 0; --n) {
                enemies.push_back(n == 5 ? trail.back() : Cell{x(rng), y(rng)});
            }
            ASSERT_EQ(preview.Gain(trail, enemies), FloodedGain(view, trail, enemies))
                << "board " << board << " cut " << cut;
        }
    }
}
