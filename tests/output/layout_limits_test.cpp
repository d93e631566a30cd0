// What the fixed layouts can hold: a grid their headers print exactly
// enough, and values their fields have room for.
#include "output/layout_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "output/writers.h"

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
