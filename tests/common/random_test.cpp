/*
 * Checks the two random sources behind `rand_below`, the quick congruential one and SFMT, and the
 * dice built on them. `rand_quick` chooses the source, and the quick-mode tests expect
 * `rand_quick_state` to be 0 when they begin.
 */
#include "common/random.h"

#include "common/sfmt.h"

#include <gtest/gtest.h>

#include <array>

TEST(Random, QuickModeStepsTheCongruentialGenerator) {
    ASSERT_TRUE(rand_quick);
    EXPECT_EQ(rand_below(10), 0);
    // From state 0 the multiplication adds nothing, so one step leaves just the increment.
    EXPECT_EQ(rand_quick_state, 12345u);
}

TEST(Random, BelowTwoGivesZeroWithoutDrawing) {
    for (const int n : {1, 0, -5}) EXPECT_EQ(rand_below(n), 0);
    EXPECT_EQ(rand_quick_state, 0u);
}

TEST(Random, SfmtMatchesThePublishedOutput) {
    // The first outputs of the reference generator seeded with 1234.
    sfmt_init_gen_rand(1234);
    for (const std::uint32_t expected :
         {3440181298u, 1564997079u, 1510669302u, 2930277156u, 1452439940u, 3796268453u, 423124208u,
          2143818589u, 3827219408u, 2987036003u})
        EXPECT_EQ(sfmt_gen_rand32(), expected);
}

TEST(Random, DrawsAreEvenAcrossTheRange) {
    rand_quick = false;
    seed_random(7);
    constexpr int draws = 30000;
    std::array<int, 3> counts{};
    for (int i = 0; i < draws; ++i) ++counts.at(rand_below(3));
    // Each value is expected 10000 times, give or take 600. The fixed seed makes the counts the
    // same on every run.
    for (const int count : counts) EXPECT_NEAR(count, draws / 3.0, draws / 50.0);

    // The largest range still gives every value in it.
    for (int i = 0; i < 100; ++i) {
        const int value = rand_below(INT32_MAX);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, INT32_MAX);
    }
}

TEST(Random, DiceAddUp) {
    EXPECT_EQ(dice_roll(0, 6), 0);
    // One-sided dice always show 1, so the sum equals their number.
    EXPECT_EQ(dice_roll(3, 1), 3);
    for (int i = 0; i < 50; ++i) {
        const int roll = dice_roll(2, 6);
        EXPECT_GE(roll, 2);
        EXPECT_LE(roll, 12);
    }
}
