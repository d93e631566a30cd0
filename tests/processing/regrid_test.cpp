#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pattern/pattern.h"
#include "pattern/pattern_cells.h"
#include "pattern/pattern_record.h"
#include "processing/regrid.h"

namespace {

// The pattern record the tests work on, in static storage: it is too large for a stack.
PatternRecord pattern;

// The work space every regridding of the record here builds its points in,
// of the record's room, as the dialogue's is.
float work_space[point_limit];

void regrid(float new_step) { regrid_to_step(cells_of(pattern), new_step, {work_space, {}}); }

// 501 points from 10.00 to 20.00 at step 0.02, intensity 100 * point number.
void ramp_pattern() {
    pattern = PatternRecord{};
    pattern.start_angle = 10.0f;
    pattern.step = 0.02f;
    pattern.end_angle = 20.0f;
    pattern.n = 501;
    for (int i = 0; i < 501; ++i) pattern.intensity[i] = 100.0f * static_cast<float>(i + 1);
}

}  // namespace

// Expected values from an independent model of the interpolation.
TEST(Regrid, RampOntoOtherSteps) {
    struct Case { float new_step; std::int32_t n; float point2; float last; };
    const Case cases[] = {
        {0.04f, 251, 300.00018310546875f, 50100.0f},   // point 251 lies just below 20.00
        {0.05f, 200, 349.9990539550781f, 49850.0f},    // point 201 lies just above 20.00
        {0.01f, 1001, 149.9988555908203f, 50100.0f},   // point 2 near, but not at, the mean 150
        {0.0001f, 40000, 100.49998474121094f, 20099.5f},  // needs more than 40000 points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.new_step);
        ramp_pattern();
        regrid(c.new_step);
        ASSERT_EQ(pattern.n, c.n);
        EXPECT_EQ(pattern.step, c.new_step);
        EXPECT_EQ(pattern.start_angle, 10.0f);
        EXPECT_EQ(pattern.end_angle, 20.0f);  // not recomputed
        EXPECT_EQ(pattern.intensity[0], 100.0f);
        EXPECT_EQ(pattern.intensity[1], c.point2);
        EXPECT_NE(pattern.intensity[1], 150.0f);
        EXPECT_EQ(pattern.intensity[c.n - 1], c.last);
        for (int i = 0; i < c.n; ++i)
            ASSERT_EQ(pattern.count[i], static_cast<std::int32_t>(pattern.intensity[i])) << i;
    }
}

TEST(Regrid, GridsThatLeaveOnlyTheFirstPoint) {
    // 10.0 puts new point 2 exactly on the last old angle, which counts as outside.
    for (float new_step : {-0.02f, 10.0f, 15.0f, INFINITY, NAN}) {
        SCOPED_TRACE(new_step);
        ramp_pattern();
        pattern.count[1] = 77;
        regrid(new_step);
        EXPECT_EQ(pattern.n, 1);
        EXPECT_EQ(pattern.intensity[0], 100.0f);
        EXPECT_EQ(pattern.count[0], 100);
        EXPECT_EQ(pattern.count[1], 77);  // cells after the new N keep what they held
    }
}

TEST(Regrid, OldStepNotAboveZeroLeavesOnePoint) {
    for (float old_step : {0.0f, -0.02f}) {
        ramp_pattern();
        pattern.step = old_step;
        regrid(0.01f);
        EXPECT_EQ(pattern.n, 1) << old_step;
        EXPECT_EQ(pattern.intensity[0], 100.0f);
    }
}

TEST(Regrid, ZeroStepRepeatsTheFirstPointToTheLimit) {
    ramp_pattern();
    regrid(0.0f);
    ASSERT_EQ(pattern.n, 40000);
    EXPECT_EQ(pattern.step, 0.0f);
    for (int i = 0; i < 40000; ++i) ASSERT_EQ(pattern.intensity[i], 100.0f) << i;
    EXPECT_EQ(pattern.count[39999], 100);
}

TEST(Regrid, TrailingZerosAreCutInnerZerosStay) {
    pattern = PatternRecord{};
    pattern.start_angle = 1.0f;
    pattern.step = 1.0f;
    pattern.n = 6;
    const float y[] = {4.0f, 0.0f, 2.0f, 2.0f, -0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) pattern.intensity[i] = y[i];
    regrid(0.5f);
    // New angles 1, 1.5, ..., 3.5 carry 4 2 0 1 2 2 2 1, then zeros (negative ones too).
    ASSERT_EQ(pattern.n, 8);
    const float expected[] = {4.0f, 2.0f, 0.0f, 1.0f, 2.0f, 2.0f, 2.0f, 1.0f};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pattern.intensity[i], expected[i]) << i;
}

TEST(Regrid, AllZeroKeepsOnePoint) {
    ramp_pattern();
    for (int i = 0; i < 501; ++i) pattern.intensity[i] = 0.0f;
    regrid(0.01f);
    EXPECT_EQ(pattern.n, 1);
    EXPECT_EQ(pattern.intensity[0], 0.0f);
    EXPECT_EQ(pattern.count[0], 0);
}

TEST(Regrid, EmptyPatternStaysEmptyWithTheNewStep) {
    for (std::int32_t n : {0, -3}) {
        ramp_pattern();
        pattern.n = n;
        regrid(0.5f);
        EXPECT_EQ(pattern.n, 0);
        EXPECT_EQ(pattern.step, 0.5f);
        EXPECT_EQ(pattern.intensity[0], 100.0f);
    }
}

TEST(Regrid, NotANumberIsNotAZero) {
    pattern = PatternRecord{};
    pattern.start_angle = 1.0f;
    pattern.step = 1.0f;
    pattern.n = 3;
    pattern.intensity[0] = 4.0f;
    pattern.intensity[1] = NAN;
    pattern.intensity[2] = 0.0f;
    regrid(0.5f);
    // Every point that touches old point 2 is not a number, the last one included.
    ASSERT_EQ(pattern.n, 4);
    EXPECT_EQ(pattern.intensity[0], 4.0f);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(std::isnan(pattern.intensity[i])) << i;
        EXPECT_EQ(pattern.count[i], INT32_MIN) << i;
    }
}

// The step builds its new intensities in a work space of its own: what an
// earlier regridding left there (a whole table of a large value, from a zero
// step) must not show through the trailing zeros of a later one.
TEST(Regrid, WhatAnEarlierRegriddingLeftDoesNotShowThrough) {
    for (float left : {0.0f, 15.0f, 1e30f}) {
        SCOPED_TRACE(left);
        ramp_pattern();
        for (int i = 0; i < 501; ++i) pattern.intensity[i] = left;
        regrid(0.0f);
        ramp_pattern();
        regrid(0.04f);
        ASSERT_EQ(pattern.n, 251);
        EXPECT_EQ(pattern.intensity[1], 300.00018310546875f);
        EXPECT_EQ(pattern.intensity[250], 50100.0f);
    }
}

// The command line's rules, on pattern values.

namespace {

// A pattern value of n points from `start` by `step`, intensity 100 * point
// number, and errors of 1, 2, 3 ... when asked for.
Pattern ramp_value(float start, float step, std::int32_t n, bool with_errors = false) {
    Pattern pattern;
    pattern.start_angle = start;
    pattern.step = step;
    pattern.end_angle = end_angle_of(start, step, n);
    pattern.n = n;
    for (int i = 0; i < n; ++i) {
        pattern.intensity.push_back(100.0f * static_cast<float>(i + 1));
        pattern.count.push_back(100 * (i + 1));
        if (with_errors) pattern.error.push_back(static_cast<float>(i + 1));
    }
    return pattern;
}

// Regrids by the exact-grid rules as the command line does: the arrays and
// the work space sized by the point count first.
void regrid_exactly(Pattern& pattern, float new_step) {
    const std::int64_t made = regrid_point_count(pattern.start_angle, pattern.step, pattern.n, new_step, 10000000);
    const std::size_t room = static_cast<std::size_t>(std::max<std::int64_t>(made, pattern.n));
    make_room(pattern, room);
    std::vector<float> space(room), space_error(pattern.error.empty() ? 0 : room);
    regrid_to_step(cells_of(pattern), new_step, {space, space_error}, RegridRules::exact_grid);
    EXPECT_EQ(pattern.n, made);
}

}  // namespace

// The new grid ends at its last point within the old range, the last old
// angle included where a new point falls on it, though both are sums of
// single-precision steps a few millionths of a degree apart; the end angle
// is that point's, and every value lies on the straight line of the ramp.
TEST(Regrid, ExactGridEndsAtItsLastPointInTheOldRange) {
    const struct {
        float start, step;
        std::int32_t n;
        float new_step;
        std::int32_t count;
        float end;
    } cases[] = {
        {22.0f, 0.02f, 3901, 5.0f, 16, 97.0f},      // 22 to 100: 97 is the last point, not 100
        {10.0f, 0.02f, 3501, 0.1f, 701, 80.0f},     // 10 + 700 x 0.1 lies 2.6e-6 past 10 + 3500 x 0.02
        {10.0f, 0.02f, 501, 0.05f, 201, 20.0f},     // 10 + 200 x 0.05 lies 5e-7 past 20
        {10.0f, 0.02f, 501, 0.04f, 251, 20.0f},
        {10.0f, 0.02f, 501, 0.03f, 334, 19.99f},
        {10.0f, 0.02f, 501, 0.015f, 667, 19.99f},
        {10.0f, 0.02f, 501, 0.0001f, 100001, 20.0f},  // more points than the dialogue has room for
        {10.0f, 0.5f, 2, 0.6f, 1, 10.0f},           // a step beyond the range leaves the first point
        {10.0f, 0.5f, 1, 0.1f, 1, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " points by " << c.step << " onto " << c.new_step);
        Pattern pattern = ramp_value(c.start, c.step, c.n);
        regrid_exactly(pattern, c.new_step);
        ASSERT_EQ(pattern.n, c.count);
        EXPECT_EQ(pattern.step, c.new_step);
        EXPECT_EQ(pattern.start_angle, c.start);
        EXPECT_EQ(pattern.end_angle, c.end);
        for (int i = 0; i < c.count; ++i) {
            const double angle = c.start + static_cast<double>(i) * c.new_step;
            const double expected = 100.0 * (1.0 + (angle - c.start) / c.step);
            ASSERT_NEAR(pattern.intensity[i], expected, 1e-5 * expected) << i;
            ASSERT_EQ(pattern.count[i], static_cast<std::int32_t>(pattern.intensity[i])) << i;
        }
        // A last point on the last old angle takes its value.
        if (std::fabs(pattern.end_angle - end_angle_of(c.start, c.step, c.n)) < 1e-4f) {
            EXPECT_EQ(pattern.intensity[c.count - 1], 100.0f * static_cast<float>(c.n));
        }
    }
}

// Regridding onto the step a pattern has gives every point back as it was
// (the dialogue's rules, whose old angles are rounded to single precision,
// make 3 of 3.0000458); so does a new point on any old angle, even beside a
// value that is not finite, which a weight of 0 would turn into not-a-number.
TEST(Regrid, ExactGridTakesTheValuesOfThePointsItFallsOn) {
    Pattern pattern = ramp_value(22.0f, 0.02f, 3901, true);
    for (int i = 0; i < 3901; ++i) pattern.intensity[i] = static_cast<float>((i * 7919) % 1000) / 7.0f;
    pattern.intensity[3900] = 3.0f;
    const Pattern before = pattern;
    regrid_exactly(pattern, 0.02f);
    ASSERT_EQ(pattern.n, 3901);
    EXPECT_EQ(pattern.end_angle, 100.0f);
    for (int i = 0; i < 3901; ++i) {
        ASSERT_EQ(pattern.intensity[i], before.intensity[i]) << i;
        ASSERT_EQ(pattern.count[i], count_from(before.intensity[i])) << i;
        ASSERT_EQ(pattern.error[i], before.error[i]) << i;
    }

    Pattern beside = ramp_value(1.0f, 0.5f, 5, true);
    beside.intensity = {1.0f, INFINITY, 3.0f, NAN, 5.0f};
    regrid_exactly(beside, 1.0f);
    ASSERT_EQ(beside.n, 3);
    const float expected[] = {1.0f, 3.0f, 5.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(beside.intensity[i], expected[i]) << i;
        EXPECT_EQ(beside.error[i], static_cast<float>(2 * i + 1)) << i;
    }
}

// Zeros at the end are points like any other; a point midway between two
// carries the error of both, each with half its weight.
TEST(Regrid, ExactGridKeepsTrailingZerosAndCarriesErrors) {
    Pattern pattern = ramp_value(1.0f, 1.0f, 6, true);
    pattern.intensity = {4.0f, 0.0f, 2.0f, 2.0f, -0.0f, 0.0f};
    pattern.error = {2.0f, 0.0f, 1.0f, 1.0f, 0.0f, 4.0f};
    regrid_exactly(pattern, 0.5f);
    ASSERT_EQ(pattern.n, 11);
    EXPECT_EQ(pattern.end_angle, 6.0f);
    const float intensity[] = {4.0f, 2.0f, 0.0f, 1.0f, 2.0f, 2.0f, 2.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    const float error[] = {2.0f, 1.0f, 0.0f, 0.5f, 1.0f, std::sqrt(0.5f), 1.0f, 0.5f, 0.0f, 2.0f, 4.0f};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(pattern.intensity[i], intensity[i]) << i;
        EXPECT_EQ(pattern.error[i], error[i]) << i;
    }
}

// The command line sizes a pattern's arrays for regridding by this count:
// it must be every point the regridding makes, and say "more than the
// limit" past it.
TEST(Regrid, PointCountIsWhatRegriddingMakes) {
    struct Case { float new_step; std::int64_t limit; std::int64_t count; };
    const Case cases[] = {
        {0.04f, 40000, 251},      // point 251 lies just below 20.00
        {0.05f, 40000, 201},      // point 201 lies just above 20.00, on it but for rounding
        {0.01f, 40000, 1001},
        {0.01f, 1001, 1001},      // as many as the limit
        {0.01f, 1000, 1001},      // one more than the limit: limit + 1
        {0.0001f, 40000, 40001},  // far more than the limit: limit + 1 too
        {10.0f, 40000, 2},        // the last old angle itself
        {10.5f, 40000, 1},
        {0.0f, 40000, 40001},     // every new point on the start angle
        {-0.02f, 40000, 1},       // a grid that goes down leaves the range at once
        {NAN, 40000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.new_step << " limit " << c.limit);
        EXPECT_EQ(regrid_point_count(10.0f, 0.02f, 501, c.new_step, c.limit), c.count);
        if (c.count > c.limit) continue;
        Pattern pattern = ramp_value(10.0f, 0.02f, 501);
        regrid_exactly(pattern, c.new_step);
    }
    EXPECT_EQ(regrid_point_count(10.0f, 0.02f, 0, 0.01f, 40000), 0);
    EXPECT_EQ(regrid_point_count(10.0f, 0.02f, 1, 0.01f, 40000), 1);
    EXPECT_EQ(regrid_point_count(10.0f, -0.02f, 501, 0.01f, 40000), 1);  // old angles that go down
}
