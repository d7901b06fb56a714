/*
 * Pins the generator to known output and checks the limits of its range methods: Between includes
 * both ends, Below excludes its bound and refuses a bound of 0.
 */
#include "SplitMix64.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The published splitmix64 sequence for seed 0; a change here would silently reshape every level.
TEST(SplitMix64Test, MatchesTheReferenceSequence) {
    SplitMix64 rng(0);
    EXPECT_EQ(rng.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(rng.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(rng.Next(), 0x06C45D188009454Full);
}

TEST(SplitMix64Test, BetweenHitsBothEndsAndNothingOutside) {
    // The fixed seed makes the 1000 draws the same on every run, so seeing both ends of the six
    // possible values does not depend on luck.
    SplitMix64 rng(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = rng.Between(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        sawLow = sawLow || value == -2;
        sawHigh = sawHigh || value == 3;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(SplitMix64Test, BelowRejectsAnEmptyRange) {
    SplitMix64 rng(1);
    EXPECT_THROW(rng.Below(0), std::invalid_argument);
    // With a bound of 1 the only possible result is 0.
    EXPECT_EQ(rng.Below(1), 0);
}
