#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "input/accumulation.h"
#include "pattern/dialogue_record.h"

namespace {

CombinationWeights weights;

// The state at the start of a run: nothing accumulated, all weights 1.
void start_of_run() {
    clear_accumulated_pattern();
    weights = CombinationWeights{};
    pattern = PatternRecord{};
}

// A pattern "just read": n points, intensity i = base + i (0-based i).
void read_ramp(std::int32_t n, float base) {
    pattern.n = n;
    for (int i = 0; i < n; ++i) pattern.intensity[i] = base + static_cast<float>(i);
}

void set_weights(float c1, float c2, float c3) {
    weights = {c1, c2, c3};
}

}  // namespace

TEST(Accumulation, TwoPatternsWithWeights) {
    // First pattern 10 + i, second 2 + i, over 4 points.
    struct Case { float c1, c2, c3; float expected[4]; };
    const Case cases[] = {
        {1.0f, 1.0f, 2.0f, {6.0f, 7.0f, 8.0f, 9.0f}},    // the average
        {1.0f, -1.0f, 1.0f, {8.0f, 8.0f, 8.0f, 8.0f}},   // the first minus the second
        {0.0f, 1.0f, 1.0f, {2.0f, 3.0f, 4.0f, 5.0f}},    // the second replaces the first
        {2.0f, 0.5f, 4.0f, {5.25f, 5.875f, 6.5f, 7.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c1 << ", " << c.c2 << ", " << c.c3);
        start_of_run();
        read_ramp(4, 10.0f);
        combine_pattern(pattern, weights);
        set_weights(c.c1, c.c2, c.c3);
        read_ramp(4, 2.0f);
        take_combined_pattern(pattern, weights);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pattern.intensity[i], c.expected[i]) << i;
            EXPECT_EQ(pattern.count[i], static_cast<std::int32_t>(c.expected[i])) << i;
        }
    }
}

TEST(Accumulation, ThreePatternsAveraged) {
    start_of_run();
    const float p1[] = {3.0f, 6.0f, 1.0f}, p2[] = {6.0f, 0.0f, 1.0f}, p3[] = {0.0f, 3.0f, 2.0f};
    for (const float* p : {p1, p2, p3}) {
        pattern.n = 3;
        for (int i = 0; i < 3; ++i) pattern.intensity[i] = p[i];
        // The last pattern is combined into the record.
        if (p == p3) take_combined_pattern(pattern, weights);
        else combine_pattern(pattern, weights);
        // Weights typed after P1 are 1, 1, 1; after P2 they are 1, 1, 3.
        if (p == p2) set_weights(1.0f, 1.0f, 3.0f);
    }
    EXPECT_EQ(pattern.intensity[0], 3.0f);
    EXPECT_EQ(pattern.intensity[1], 3.0f);
    EXPECT_EQ(pattern.intensity[2], static_cast<float>(4.0 / 3.0));
    EXPECT_EQ(pattern.count[2], 1);
}

TEST(Accumulation, ArithmeticInDoubleRoundedOnlyWhenStored) {
    // Rounding every step to single precision would give 4.666667.
    start_of_run();
    read_ramp(1, 0.2f);
    combine_pattern(pattern, weights);
    set_weights(3.0f, 1.0f, 0.3f);
    read_ramp(1, 0.8f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated[0], 4.666666507720947f);
}

TEST(Accumulation, SecondPatternShorter) {
    start_of_run();
    read_ramp(800, 1.0f);
    combine_pattern(pattern, weights);
    read_ramp(500, 1.0f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated[499], 1000.0f);
    EXPECT_EQ(accumulated[500], 501.0f);  // never combined again
    EXPECT_EQ(accumulated[799], 800.0f);

    // Combined into the record instead, the second pattern leaves the cells after its N alone.
    start_of_run();
    read_ramp(800, 1.0f);
    combine_pattern(pattern, weights);
    read_ramp(500, 1.0f);
    pattern.intensity[500] = -1.0f;
    pattern.count[500] = -1;
    take_combined_pattern(pattern, weights);
    EXPECT_EQ(pattern.intensity[499], 1000.0f);
    EXPECT_EQ(pattern.intensity[500], -1.0f);  // cells after N are not touched
    EXPECT_EQ(pattern.count[500], -1);
}

TEST(Accumulation, SecondPatternLongerMeetsZeros) {
    start_of_run();
    read_ramp(500, 1.0f);
    combine_pattern(pattern, weights);
    set_weights(1.0f, 3.0f, 2.0f);
    read_ramp(800, 1.0f);
    take_combined_pattern(pattern, weights);
    ASSERT_EQ(pattern.n, 800);
    EXPECT_EQ(pattern.intensity[499], 1000.0f);   // (500 + 3 * 500) / 2
    EXPECT_EQ(pattern.intensity[500], 751.5f);    // 3 * 501 / 2
    EXPECT_EQ(pattern.intensity[799], 1200.0f);
}

TEST(Accumulation, DivisionByZeroWeight) {
    start_of_run();
    pattern.n = 3;
    pattern.intensity[0] = 2.0f;
    pattern.intensity[1] = -2.0f;
    pattern.intensity[2] = 0.0f;
    combine_pattern(pattern, weights);
    set_weights(1.0f, 1.0f, 0.0f);
    take_combined_pattern(pattern, weights);
    EXPECT_EQ(pattern.intensity[0], INFINITY);
    EXPECT_EQ(pattern.intensity[1], -INFINITY);
    EXPECT_TRUE(std::isnan(pattern.intensity[2]));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pattern.count[i], INT32_MIN) << i;
}

TEST(Accumulation, OnePatternTakenAsItIs) {
    start_of_run();
    pattern.n = 3;
    pattern.intensity[0] = 99.7f;
    pattern.intensity[1] = -3.9f;
    pattern.intensity[2] = 3.0e9f;
    take_combined_pattern(pattern, weights);
    EXPECT_EQ(pattern.intensity[0], 99.7f);
    EXPECT_EQ(pattern.intensity[1], -3.9f);
    EXPECT_EQ(pattern.count[0], 99);
    EXPECT_EQ(pattern.count[1], -3);
    EXPECT_EQ(pattern.count[2], INT32_MIN);
}

TEST(Accumulation, EmptyPatternChangesNothing) {
    start_of_run();
    read_ramp(2, 5.0f);
    combine_pattern(pattern, weights);
    pattern.n = -1;
    set_weights(0.0f, 0.0f, 0.0f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated[0], 5.0f);
    EXPECT_EQ(accumulated[1], 6.0f);
}

// Clearing writes no cell: what an earlier run accumulated beyond the
// patterns of this one must still count as 0.0, for the accumulated pattern
// and for the record alike.
TEST(Accumulation, WhatAnEarlierRunAccumulatedDoesNotShowThrough) {
    start_of_run();
    read_ramp(800, 1000.0f);
    combine_pattern(pattern, weights);
    start_of_run();
    read_ramp(500, 1.0f);
    combine_pattern(pattern, weights);
    read_ramp(700, 1.0f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated[499], 1000.0f);
    EXPECT_EQ(accumulated[600], 601.0f);
    read_ramp(800, 1.0f);
    take_combined_pattern(pattern, weights);
    EXPECT_EQ(pattern.intensity[600], 1202.0f);
    EXPECT_EQ(pattern.intensity[750], 751.0f);
    EXPECT_EQ(pattern.count[750], 751);
}
