#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "input/combination.h"
#include "pattern/pattern_cells.h"
#include "pattern/pattern_record.h"

namespace {

// The dialogue's way of combining: each pattern is read into the record and
// folded into the combination with the weights typed before it; the last one
// is combined straight into the record. The record is in static storage: it
// is too large for a stack.
PatternRecord pattern;
Combination combination;
CombinationWeights weights;

// The state at the start of a run: nothing combined, all weights 1. The
// combination is cleared, not made anew, as the dialogue's is.
void start_of_run() {
    combination.clear();
    weights = CombinationWeights{};
    pattern = PatternRecord{};
}

void combine_pattern(const PatternRecord& record, const CombinationWeights& with) {
    combination.add(std::span<const float>(record.intensity, static_cast<std::size_t>(std::max(record.n, 0))), {},
                    with);
}

void take_combined_pattern(PatternRecord& record, const CombinationWeights& with) {
    combination.finish(cells_of(record), with);
}

float accumulated(std::size_t i) { return combination.value(i); }

// A pattern "just read": n points, intensity i = base + i (0-based i).
void read_ramp(std::int32_t n, float base) {
    pattern.n = n;
    for (int i = 0; i < n; ++i) pattern.intensity[i] = base + static_cast<float>(i);
}

void set_weights(float c1, float c2, float c3) {
    weights = {c1, c2, c3};
}

}  // namespace

TEST(Combination, TwoPatternsWithWeights) {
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

TEST(Combination, ThreePatternsAveraged) {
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

TEST(Combination, ArithmeticInDoubleRoundedOnlyWhenStored) {
    // Rounding every step to single precision would give 4.666667.
    start_of_run();
    read_ramp(1, 0.2f);
    combine_pattern(pattern, weights);
    set_weights(3.0f, 1.0f, 0.3f);
    read_ramp(1, 0.8f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated(0), 4.666666507720947f);
}

TEST(Combination, SecondPatternShorter) {
    start_of_run();
    read_ramp(800, 1.0f);
    combine_pattern(pattern, weights);
    read_ramp(500, 1.0f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated(499), 1000.0f);
    EXPECT_EQ(accumulated(500), 501.0f);  // never combined again
    EXPECT_EQ(accumulated(799), 800.0f);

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

TEST(Combination, SecondPatternLongerMeetsZeros) {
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

TEST(Combination, DivisionByZeroWeight) {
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

TEST(Combination, OnePatternTakenAsItIs) {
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

TEST(Combination, EmptyPatternChangesNothing) {
    start_of_run();
    read_ramp(2, 5.0f);
    combine_pattern(pattern, weights);
    pattern.n = -1;
    set_weights(0.0f, 0.0f, 0.0f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated(0), 5.0f);
    EXPECT_EQ(accumulated(1), 6.0f);
}

// Clearing writes no cell: what an earlier run accumulated beyond the
// patterns of this one must still count as 0.0, for the accumulated pattern
// and for the record alike.
TEST(Combination, WhatAnEarlierRunAccumulatedDoesNotShowThrough) {
    start_of_run();
    read_ramp(800, 1000.0f);
    combine_pattern(pattern, weights);
    start_of_run();
    read_ramp(500, 1.0f);
    combine_pattern(pattern, weights);
    read_ramp(700, 1.0f);
    combine_pattern(pattern, weights);
    EXPECT_EQ(accumulated(499), 1000.0f);
    EXPECT_EQ(accumulated(600), 601.0f);
    read_ramp(800, 1.0f);
    take_combined_pattern(pattern, weights);
    EXPECT_EQ(pattern.intensity[600], 1202.0f);
    EXPECT_EQ(pattern.intensity[750], 751.0f);
    EXPECT_EQ(pattern.count[750], 751);
}

namespace {

struct PointsIn {
    std::vector<float> y, e;  // intensities and their errors
};

// Both ways of combining on the same patterns: pattern values with errors,
// as the command line combines, and the dialogue's record, without errors.
struct CombinationCase {
    const char* name;
    std::vector<PointsIn> patterns;          // in the order read
    std::vector<CombinationWeights> weights;  // typed after each pattern but the last
    std::vector<float> y, e;                 // the last pattern at the end
};

Pattern value_of(const PointsIn& points) {
    Pattern value;
    value.n = static_cast<std::int32_t>(points.y.size());
    value.intensity = points.y;
    value.count.assign(points.y.size(), 0);
    value.error = points.e;
    return value;
}

// Equal bit for bit, any not-a-number equal to any other.
bool same_value(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::signbit(a) == std::signbit(b) && a == b;
}

}  // namespace

TEST(Combination, BothWaysOfCombiningGiveTheSameValues) {
    const float nan = NAN;
    const CombinationCase cases[] = {
        {"not-a-number stays", {{{nan, 1}, {1, 1}}, {{1, nan}, {1, 1}}}, {{}}, {nan, nan}, {1.4142135f, 1.4142135f}},
        // Y2 * C2 + Y1 * C1: -0.0 + 0.0 is 0.0, -0.0 + -0.0 stays -0.0.
        {"-0.0 alone", {{{-0.0f}, {0}}}, {}, {0.0f}, {0}},
        {"-0.0 with C1 -1", {{{0.0f}, {0}}, {{-0.0f}, {0}}}, {{-1, 1, 1}}, {-0.0f}, {0}},
        {"C3 = 0", {{{2, -2, 0}, {1, 1, 0}}, {{0, 0, 0}, {0, 0, 0}}}, {{1, 1, 0}},
         {INFINITY, -INFINITY, nan}, {INFINITY, INFINITY, nan}},
        {"errors", {{{1, 2}, {3, 4}}, {{1, 1}, {4, 3}}}, {{1, 1, 1}}, {2, 3}, {5, 5}},
        {"errors with C1 3, C2 4, C3 -2", {{{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}}, {{3, 4, -2}}, {-3.5f, -7}, {2.5f, 5}},
        // The second pattern is shorter: the cells past its end keep what
        // the first gave them, and the third meets them.
        {"long, short, long", {{{1, 2, 3}, {1, 1, 1}}, {{10}, {1}}, {{100, 200, 300}, {1, 1, 1}}}, {{}, {}},
         {111, 202, 303}, {1.7320508f, 1.4142135f, 1.4142135f}},
        // A longer pattern meets zeros past the end of the shorter one.
        {"short, long", {{{1}, {3}}, {{1, 2}, {4, 4}}}, {{}}, {2, 2}, {5, 4}},
    };
    for (const CombinationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pattern values: each but the last added with the weights before it.
        Combination values;
        CombinationWeights before;
        for (std::size_t k = 0; k + 1 < c.patterns.size(); ++k) {
            values.add(value_of(c.patterns[k]), before);
            before = c.weights[k];
        }
        Pattern last = value_of(c.patterns.back());
        values.finish(cells_of(last), before);
        ASSERT_EQ(last.intensity.size(), c.y.size());
        for (std::size_t i = 0; i < c.y.size(); ++i) {
            EXPECT_TRUE(same_value(last.intensity[i], c.y[i])) << "point " << i << ": " << last.intensity[i];
            EXPECT_EQ(last.count[i], count_from(c.y[i])) << "point " << i;
            EXPECT_TRUE(same_value(last.error[i], c.e[i])) << "point " << i << ": " << last.error[i];
        }

        // The dialogue's record, read over the cells of the pattern before.
        start_of_run();
        for (std::size_t k = 0; k < c.patterns.size(); ++k) {
            const std::vector<float>& y = c.patterns[k].y;
            pattern.n = static_cast<std::int32_t>(y.size());
            std::copy(y.begin(), y.end(), pattern.intensity);
            if (k + 1 == c.patterns.size()) take_combined_pattern(pattern, weights);
            else combine_pattern(pattern, weights);
            if (k < c.weights.size()) weights = c.weights[k];
        }
        for (std::size_t i = 0; i < c.y.size(); ++i) {
            EXPECT_TRUE(same_value(pattern.intensity[i], c.y[i])) << "record point " << i;
            EXPECT_EQ(pattern.count[i], count_from(c.y[i])) << "record point " << i;
        }
    }
}

// A pattern without errors leaves the combination without any: the next
// pattern's errors meet 0.
TEST(Combination, APatternWithoutErrorsEndsTheErrors) {
    Combination combination;
    combination.add(value_of({{1, 2}, {3, 3}}), {});
    combination.add(value_of({{1, 2}, {}}), {});
    EXPECT_EQ(combination.error(0), 0.0f);
    Pattern last = value_of({{1, 1}, {4, 4}});
    combination.finish(cells_of(last), {});
    EXPECT_EQ(last.intensity, (std::vector<float>{3, 5}));
    EXPECT_EQ(last.error, (std::vector<float>{4, 4}));
}
