/*
 * Draws many values from the static Random functions and checks the bounds, the spread and the
 * repeatability of what comes back. Integer ranges leave out their upper bound, while float ranges
 * may return it. The generator is shared state, so the fixture seeds it before each test and puts
 * the startup seed back afterwards, which makes the statistical checks come out the same on each
 * run.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(2024); }
    void TearDown() override { Random::Seed(kStartupSeed); }

    static constexpr uint32_t kStartupSeed = 1;  // the generator's seed before anyone seeds it
    static constexpr int kDraws = 20000;
};

struct IntRange {
    int a;
    int b;
};

TEST_F(RandomTest, IntegerRangeDrawsEveryValueFromAUpToButNotB) {
    const IntRange cases[] = {{0, 4}, {-3, 2}, {7, 8}, {-10, -6}};
    for (const IntRange& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.a << ", " << c.b << ")");
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) {
            ++seen[Random::Range(c.a, c.b)];
        }
        // The widest case, {-3, 2}, has five values, -3 to 1, so an even spread gives about 4000
        // draws to each and a missing value points to the mapping, not to luck.
        ASSERT_EQ(seen.size(), static_cast<size_t>(c.b - c.a));
        EXPECT_EQ(seen.begin()->first, c.a);
        EXPECT_EQ(seen.rbegin()->first, c.b - 1);
    }
}

TEST_F(RandomTest, IntegerRangeStaysInsideTheWidestRange) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < kDraws; ++i) {
        // The span from kMin to kMax is 4294967295, which does not fit in an int, so a width
        // computed as b - a in int would overflow.
        const int v = Random::Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, EmptyIntegerRangeYieldsA) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, FloatMappingReachesBothEnds) {
    constexpr uint32_t kTop = std::numeric_limits<uint32_t>::max();
    EXPECT_EQ(Random::FloatFromDraw(0, -2.5f, 7.25f), -2.5f);
    EXPECT_EQ(Random::FloatFromDraw(kTop, -2.5f, 7.25f), 7.25f);
    // In float arithmetic a + (b - a) need not round back to b, so the top draw is also checked
    // with bounds that binary cannot hold exactly.
    EXPECT_EQ(Random::FloatFromDraw(kTop, 0.1f, 0.3f), 0.3f);
    EXPECT_NEAR(Random::FloatFromDraw(kTop / 2, 0, 10), 5, 1e-5);
    EXPECT_EQ(Random::FloatFromDraw(kTop / 3, 4, 4), 4) << "a single point";
}

TEST_F(RandomTest, FloatRangeStaysInsideAndSpreadsOut) {
    // Both start at the wrong end, so the first draw replaces them.
    float low = 1;
    float high = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST_F(RandomTest, SameSeedGivesSameSequence) {
    auto draw = [](uint32_t seed) {
        Random::Seed(seed);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
        }
        return values;
    };
    EXPECT_EQ(draw(99), draw(99));
    EXPECT_NE(draw(99), draw(100));
}

}  // namespace
