#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "pattern/dialogue_record.h"
#include "pattern/pattern_cells.h"
#include "pattern/pattern_record.h"
#include "processing/regrid.h"

namespace {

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

// The command line sizes a pattern's arrays for regridding by this count:
// it must be every point the regridding computes, the ones just below the
// last old angle included, and say "more than the limit" past it.
TEST(Regrid, PointCountIsWhatRegriddingComputes) {
    struct Case { float new_step; std::int64_t limit; std::int64_t count; };
    const Case cases[] = {
        {0.04f, 40000, 251},      // point 251 lies just below 20.00
        {0.05f, 40000, 200},      // point 201 lies just above 20.00
        {0.01f, 40000, 1001},
        {0.01f, 1001, 1001},      // as many as the limit
        {0.01f, 1000, 1001},      // one more than the limit: limit + 1
        {0.0001f, 40000, 40001},  // far more than the limit: limit + 1 too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.new_step << " limit " << c.limit);
        EXPECT_EQ(regrid_point_count(10.0f, 0.02f, 501, c.new_step, c.limit), c.count);
        if (c.count > c.limit) continue;
        // The ramp has no zeros for the regridding to cut.
        ramp_pattern();
        regrid(c.new_step);
        EXPECT_EQ(pattern.n, c.count);
    }
    EXPECT_EQ(regrid_point_count(10.0f, 0.02f, 0, 0.01f, 40000), 0);
    EXPECT_EQ(regrid_point_count(10.0f, 0.02f, 1, 0.01f, 40000), 1);
}
