#include <gtest/gtest.h>

#include <cstdint>

#include "pattern/pattern_cells.h"
#include "pattern/pattern_record.h"
#include "processing/sum_points.h"

namespace {

// The pattern record the tests work on, in static storage: it is too large for a stack.
PatternRecord pattern;

// n points from 10.0 at step 0.02, intensity = point number; counts hold a marker.
void numbered_pattern(std::int32_t n) {
    pattern = PatternRecord{};
    pattern.start_angle = 10.0f;
    pattern.step = 0.02f;
    pattern.end_angle = 99.0f;
    pattern.n = n;
    for (int i = 0; i < n && i < point_limit; ++i) {
        pattern.intensity[i] = static_cast<float>(i + 1);
        pattern.count[i] = -7;
    }
}

}  // namespace

TEST(SumPoints, GroupsOfPositiveSize) {
    struct Case {
        std::int32_t n, g, m;
        float first, last;   // new intensities of points 1 and M
        float step, end;     // expected step and end angle (independent model)
    };
    const Case cases[] = {
        {10, 3, 4, 6.0f, 10.0f, 0.05999999865889549f, 10.180000305175781f},
        {1000, 3, 334, 6.0f, 1000.0f, 0.05999999865889549f, 29.979999542236328f},
        {1000, 1, 1000, 1.0f, 1000.0f, 0.02f, 29.979999542236328f},
        {10, 10, 1, 55.0f, 55.0f, 0.19999998807907104f, 10.0f},
        {10, 25, 1, 55.0f, 55.0f, 0.5f, 10.0f},
        // N + G - 1 beyond the 32-bit range: one group of all points.
        {10, INT32_MAX, 1, 55.0f, 55.0f, 42949672.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.n << " G " << c.g);
        numbered_pattern(c.n);
        ASSERT_TRUE(sum_points(cells_of(pattern), c.g));
        ASSERT_EQ(pattern.n, c.m);
        EXPECT_EQ(pattern.intensity[0], c.first);
        EXPECT_EQ(pattern.intensity[c.m - 1], c.last);
        EXPECT_EQ(pattern.count[0], static_cast<std::int32_t>(c.first));
        EXPECT_EQ(pattern.count[c.m - 1], static_cast<std::int32_t>(c.last));
        EXPECT_EQ(pattern.step, c.step);
        EXPECT_EQ(pattern.end_angle, c.end);
        EXPECT_EQ(pattern.start_angle, 10.0f);
    }
}

TEST(SumPoints, TenPointsInThrees) {
    numbered_pattern(10);
    sum_points(cells_of(pattern), 3);
    ASSERT_EQ(pattern.n, 4);
    const float expected[] = {6.0f, 15.0f, 24.0f, 10.0f};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(pattern.intensity[j], expected[j]) << j;
}

TEST(SumPoints, GroupOfOneTruncatesTheCountsAnew) {
    numbered_pattern(2);
    pattern.intensity[0] = 99.7f;
    pattern.intensity[1] = -3.9f;
    sum_points(cells_of(pattern), 1);
    EXPECT_EQ(pattern.intensity[0], 99.7f);
    EXPECT_EQ(pattern.intensity[1], -3.9f);
    EXPECT_EQ(pattern.count[0], 99);
    EXPECT_EQ(pattern.count[1], -3);
}

TEST(SumPoints, NoGroupsLeaveAnEmptyPattern) {
    struct Case { std::int32_t n, g; float step; };
    const Case cases[] = {
        {0, 5, 0.09999999403953552f},  // empty stays empty, the step still changes
        {100, -1, -0.02f},  // M = -98
        {-100, 3, 0.05999999865889549f},  // a negative N from the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.n << " G " << c.g);
        numbered_pattern(c.n);
        sum_points(cells_of(pattern), c.g);
        EXPECT_EQ(pattern.n, 0);
        EXPECT_EQ(pattern.step, c.step);
        EXPECT_EQ(pattern.end_angle, 99.0f);
    }
}

TEST(SumPoints, NegativeGroupSizeWithOnePointGivesAnEmptyGroup) {
    numbered_pattern(1);
    pattern.intensity[0] = 5.0f;
    sum_points(cells_of(pattern), -1);
    ASSERT_EQ(pattern.n, 1);
    EXPECT_EQ(pattern.intensity[0], 0.0f);
    EXPECT_EQ(pattern.count[0], 0);
    EXPECT_EQ(pattern.step, -0.02f);
    EXPECT_EQ(pattern.end_angle, 10.0f);
}

TEST(SumPoints, SumsAreSinglePrecisionAfterEveryAddition) {
    // Whole numbers stay exact while the sums stay below 2^24 ...
    numbered_pattern(40000);
    for (int i = 0; i < 40000; ++i) pattern.intensity[i] = 400.0f;
    sum_points(cells_of(pattern), 40000);
    ASSERT_EQ(pattern.n, 1);
    EXPECT_EQ(pattern.intensity[0], 16000000.0f);
    EXPECT_EQ(pattern.count[0], 16000000);

    // ... and above it each addition of 1 is rounded away.
    numbered_pattern(3);
    pattern.intensity[0] = 16777216.0f;
    pattern.intensity[1] = 1.0f;
    pattern.intensity[2] = 1.0f;
    sum_points(cells_of(pattern), 3);
    EXPECT_EQ(pattern.intensity[0], 16777216.0f);
}

// A negative N from a file and G = -1 typed make (N + G - 1) / G = 2 - N
// groups of no points. The record has room for 40000: N = -100000 asks for
// 100002 groups and N = -39999 for one too many; the step refuses those and
// leaves the pattern as it was (the dialogue then reports the point limit).
TEST(SumPoints, MoreGroupsThanTheRoomAreRefusedWithNothingChanged) {
    for (std::int32_t n : {-100000, -39999}) {
        SCOPED_TRACE(n);
        numbered_pattern(0);
        pattern.n = n;
        pattern.intensity[0] = 5.0f;
        pattern.count[0] = 5;
        EXPECT_FALSE(sum_points(cells_of(pattern), -1));
        EXPECT_EQ(pattern.n, n);
        EXPECT_EQ(pattern.step, 0.02f);
        EXPECT_EQ(pattern.end_angle, 99.0f);
        EXPECT_EQ(pattern.intensity[0], 5.0f);
        EXPECT_EQ(pattern.count[0], 5);
    }
    // Exactly as many groups as the room: all of them empty.
    numbered_pattern(0);
    pattern.n = -39998;
    pattern.intensity[39999] = 5.0f;
    EXPECT_TRUE(sum_points(cells_of(pattern), -1));
    EXPECT_EQ(pattern.n, point_limit);
    EXPECT_EQ(pattern.intensity[39999], 0.0f);
}
