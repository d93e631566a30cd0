#include <gtest/gtest.h>

#include <cmath>

#include "pattern/pattern_record.h"

TEST(CountFrom, TruncatesTowardZeroAndMarksTheUnrepresentable) {
    struct Case { double x; std::int32_t expected; };
    const Case cases[] = {
        {99.7, 99}, {-3.9, -3}, {-0.5, 0}, {-0.0, 0}, {2147483647.0, 2147483647},
        {2147483647.9, 2147483647}, {2147483648.0, INT32_MIN}, {-2147483648.0, INT32_MIN},
        {-2147483648.9, INT32_MIN}, {-2147483649.0, INT32_MIN}, {std::nan(""), INT32_MIN},
        {INFINITY, INT32_MIN}, {-INFINITY, INT32_MIN}, {1e300, INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(count_from(c.x), c.expected) << c.x;
}
