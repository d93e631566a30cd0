// The figures of the command line's messages: as many decimals as a value
// needs, three at least, and never asterisks.
#include "core/grid_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GridText, AnglesAndStepsWithTheDecimalsTheyNeed) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        // Three decimals where they give the value back: the usual scans.
        {10.0f, "10.000"},
        {0.02f, "0.020"},
        {79.99999237060547f, "79.99999"},  // the float below 80, not 80.000
        {-0.0f, "0.000"},
        {0.0f, "0.000"},
        {-2.5f, "-2.500"},
        // More where three would hide the value.
        {0.0001f, "0.0001"},
        {0.0004f, "0.0004"},
        {0.015592f, "0.015592"},
        {22.1234f, "22.1234"},
        // Too large or too small for decimals to show well.
        {1e30f, "1e+30"},
        {1e9f, "1e+09"},
        {1e-7f, "1e-07"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(angle_text(c.value), c.text) << c.text;
    EXPECT_EQ(angle_text(NAN), "nan");
}

TEST(GridText, AGridOfOnePointAndOfMany) {
    Pattern pattern;
    pattern.n = 1;
    pattern.start_angle = pattern.end_angle = 12.5f;
    pattern.step = 0.5f;
    EXPECT_EQ(grid_text(pattern), "1 point, from 12.500 to 12.500 by 0.500");
    pattern.n = 40001;
    pattern.start_angle = 10.0f;
    pattern.end_angle = 14.0f;
    pattern.step = 0.0001f;
    EXPECT_EQ(grid_text(pattern), "40001 points, from 10.000 to 14.000 by 0.0001");
}

}  // namespace
