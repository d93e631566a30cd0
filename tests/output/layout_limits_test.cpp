// What the fixed layouts can hold: a grid their headers print exactly
// enough, and values their fields have room for.
#include "output/layout_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "output/output_formats.h"

namespace {

PatternPoints points(float start, float step, int n, const std::vector<float>& intensity,
                     const std::vector<std::int32_t>& count) {
    return {"t", start, step, 0.0f, n, intensity, count, {}, nullptr, Axis::two_theta, {}};
}

// The last point, placed from the printed start and step, must lie within
// a tenth of a step of its angle: 0.0125 prints as 0.012 (half to even),
// 0.0005 short a step, which three points carry to 0.001 off (within
// 0.00125) and four to 0.0015 (beyond); a start of 5.0005 prints as 5.001,
// beyond a tenth of a step of 0.004.
TEST(LayoutLimits, AGridTheHeaderPrintsCloseEnough) {
    const struct {
        float start, step;
        int n;
        bool held;
    } cases[] = {
        {10.0f, 0.02f, 40000, true},   {10.0f, 0.0125f, 3, true},   {10.0f, 0.0125f, 4, false},
        {3.0f, 0.015592f, 2374, false}, {5.0005f, 0.004f, 2, false}, {5.0003f, 0.004f, 2, true},
        {10.0f, 0.0156f, 1, true},
    };
    for (const auto& c : cases) {
        const std::vector<float> values(static_cast<std::size_t>(c.n), 1.0f);
        const std::vector<std::int32_t> counts(static_cast<std::size_t>(c.n), 1);
        const std::optional<LayoutProblem> problem = grid_too_fine(points(c.start, c.step, c.n, values, counts), 3);
        EXPECT_EQ(!problem.has_value(), c.held) << c.start << " by " << c.step << ", " << c.n << " points";
        if (problem) {
            EXPECT_TRUE(problem->grid);
        }
    }
    EXPECT_EQ(nearest_held_step(0.015592f), 0.016f);
    EXPECT_EQ(nearest_held_step(0.0004f), 0.001f);
}

// The headers' fields: F8.3 in .rit, .uxd and .rig holds -999.999 to
// 9999.999 (a value rounds to three decimals); .udf gives start and end as
// F9.4 (-999.9999 to 9999.9999) and the step as F9.3. A value that would be
// asterisks keeps the layout out, whichever of the three it is.
TEST(LayoutLimits, ValuesTheHeaderFieldsHaveRoomFor) {
    const struct {
        float start, step, end;
        bool three_decimals, udf;  // held by the header record (.rit .uxd .rig), by .udf's
        const char* why;           // of the header record, when it cannot hold them
    } cases[] = {
        {10.0f, 0.02f, 80.0f, true, true, ""},
        {9999.999f, 0.02f, -999.999f, true, true, ""},  // the widest each field holds
        {10.0f, 1e30f, 10.0f, false, false, "the step, 1e+30, does not fit its header field of 8 columns (F8.3)"},
        {10.0f, 0.02f, -999.9996f, false, true,  // -1000.000 in three decimals, -999.9996 in four
         "the end angle, -999.9996, does not fit its header field of 8 columns (F8.3)"},
        {-1000.0f, 0.02f, 10.0f, false, false,
         "the start angle, -1000, does not fit its header field of 8 columns (F8.3)"},
        {10.0f, 99999.99f, 10.0f, false, true,
         "the step, 99999.99, does not fit its header field of 8 columns (F8.3)"},
        {NAN, 0.02f, 10.0f, false, false, "the start angle, nan, does not fit its header field of 8 columns (F8.3)"},
    };
    const std::vector<float> values{1.0f};
    const std::vector<std::int32_t> counts{1};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.step << " to " << c.end);
        // One point: no grid to check, only the header's values.
        PatternPoints pattern = points(c.start, c.step, 1, values, counts);
        pattern.end_angle = c.end;
        const ValueRange range = value_range(pattern);
        const std::optional<LayoutProblem> rit = rit_cannot_hold(pattern, range);
        EXPECT_EQ(!rit, c.three_decimals);
        EXPECT_EQ(!uxd_cannot_hold(pattern, range), c.three_decimals);
        EXPECT_EQ(!rig_cannot_hold(pattern, range), c.three_decimals);
        EXPECT_EQ(!udf_cannot_hold(pattern, range), c.udf);
        if (rit) {
            EXPECT_EQ(rit->why, c.why);
            EXPECT_FALSE(rit->grid);
        }
    }
}

// F7.0 holds -99999. to 999999.; I8 (.udf) -9999999 to 99999999; I9 (.uxd)
// -99999999 to 999999999; .rig's I12 any count.
TEST(LayoutLimits, ValuesTheFieldsHaveRoomFor) {
    const struct {
        float intensity;
        std::int32_t count;
        bool rit, uxd, udf;
    } cases[] = {
        {999999.4f, 99999999, true, true, true},      {999999.5f, 100000000, false, true, false},
        {-99999.4f, -9999999, true, true, true},      {-99999.5f, -10000000, false, true, false},
        {0.0f, 999999999, true, true, false},         {0.0f, INT32_MIN, true, false, false},
        {std::numeric_limits<float>::quiet_NaN(), 0, false, true, true},
    };
    for (const auto& c : cases) {
        const std::vector<float> values{1.0f, c.intensity};
        const std::vector<std::int32_t> counts{1, c.count};
        const PatternPoints pattern = points(10.0f, 0.5f, 2, values, counts);
        const ValueRange range = value_range(pattern);
        EXPECT_EQ(!rit_cannot_hold(pattern, range), c.rit) << c.intensity;
        EXPECT_EQ(!uxd_cannot_hold(pattern, range), c.uxd) << c.count;
        EXPECT_EQ(!udf_cannot_hold(pattern, range), c.udf) << c.count;
        EXPECT_FALSE(rig_cannot_hold(pattern, range)) << c.count;
    }
    const std::vector<float> values{1.0f, 1234567.0f};
    const std::vector<std::int32_t> counts{1, 1234567};
    const PatternPoints wide = points(10.0f, 0.5f, 2, values, counts);
    EXPECT_EQ(rit_cannot_hold(wide, value_range(wide))->why,
              "intensity 2, 1234567, does not fit a field of 7 columns");
}

}  // namespace
