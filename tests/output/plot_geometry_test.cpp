// The plot's geometry: round marks on an axis, their labels, the pixel
// column of an x, and the smallest and largest value of each column.
#include "output/plot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(PlotGeometry, AxesAreMarkedAtRoundValues) {
    const struct {
        double low, high;
        int marks;
        bool widen;
        double axis_low, axis_high;
        std::vector<double> ticks;
        int decimals;
    } cases[] = {
        // The x axis ends where the values end, marked inside.
        {0.0, 100.0, 8, false, 0.0, 100.0, {0, 20, 40, 60, 80, 100}, 0},
        {9.99, 60.01, 8, false, 9.99, 60.01, {10, 20, 30, 40, 50, 60}, 0},
        {0.5, 49.99, 8, false, 0.5, 49.99, {10, 20, 30, 40}, 0},
        {10.0, 10.5, 8, false, 10.0, 10.5, {10.0, 10.1, 10.2, 10.3, 10.4, 10.5}, 1},
        // A scan's end a little short of a mark in binary (3900 steps of
        // the float 0.02 from 22) still shows that mark.
        {22.0, 22.0 + 3900 * static_cast<double>(0.02f), 8, false, 22.0, 22.0 + 3900 * static_cast<double>(0.02f),
         {30, 40, 50, 60, 70, 80, 90, 100}, 0},
        // The intensity axis widened to marks, below 0 after a constant.
        {0.0, 100.0, 5, true, 0.0, 100.0, {0, 20, 40, 60, 80, 100}, 0},
        {-37.5, 212.5, 5, true, -50.0, 250.0, {-50, 0, 50, 100, 150, 200, 250}, 0},
        {-912.0, -40.0, 5, true, -1000.0, 0.0, {-1000, -800, -600, -400, -200, 0}, 0},
        {0.012, 0.0731, 5, true, 0.0, 0.08, {0.0, 0.02, 0.04, 0.06, 0.08}, 2},
        // One value alone, and no value at all.
        {5.0, 5.0, 5, true, 4.4, 5.6, {4.4, 4.6, 4.8, 5.0, 5.2, 5.4, 5.6}, 1},
        {INFINITY, -INFINITY, 5, true, -0.6, 0.6, {-0.6, -0.4, -0.2, 0.0, 0.2, 0.4, 0.6}, 1},
    };
    for (const auto& c : cases) {
        const AxisScale axis = axis_scale(c.low, c.high, c.marks, c.widen);
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        EXPECT_DOUBLE_EQ(axis.low, c.axis_low);
        EXPECT_DOUBLE_EQ(axis.high, c.axis_high);
        ASSERT_EQ(axis.ticks.size(), c.ticks.size());
        for (std::size_t k = 0; k < c.ticks.size(); ++k) EXPECT_NEAR(axis.ticks[k], c.ticks[k], 1e-12) << k;
        EXPECT_EQ(axis.decimals, c.decimals);
    }
}

TEST(PlotGeometry, MarkLabels) {
    const struct {
        double value;
        int decimals;
        const char* label;
    } cases[] = {
        {20.0, 0, "20"},        {0.30000000000000004, 1, "0.3"}, {-1e-17, 1, "0.0"},
        {-50.0, 0, "-50"},      {0.05, 2, "0.05"},               {2.5e7, 0, "2.5e+07"},
        {-1.2e9, 0, "-1.2e+09"}, {9999999.0, 0, "9999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(tick_label(c.value, c.decimals), c.label) << c.value;
}

TEST(PlotGeometry, PixelColumnOfAnX) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x;
        int column;
    } cases[] = {
        {8.0, 0},   {8.5, 5},    {8.75, 7},  {11.5, 35},     {14.9, 69},
        {15.0, 69}, {7.99, -1}, {15.01, -1}, {nan, -1},      {INFINITY, -1},
    };
    // 7 degrees over 70 columns: a tenth of a degree each; the axis's end
    // belongs to the last column.
    for (const auto& c : cases) EXPECT_EQ(pixel_column(c.x, 8.0, 15.0, 70), c.column) << c.x;
    EXPECT_EQ(pixel_column(8.0, 8.0, 8.0, 70), -1);
}

// Two points a column, x from 0 by 0.5 over 0 to 4 in 4 columns; the
// column's points in either order, a value that is not a number left out,
// and the band of the errors about the extremes.
TEST(PlotGeometry, SmallestAndLargestOfEachColumn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<double> x{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
    const std::vector<float> y{5, 1, 2, 8, nan, nan, 7, 3, 9};
    const std::vector<float> error{1, 2, 1, 1, 1, 1, 0.5f, 4, nan};
    const std::vector<ColumnExtremes> columns = column_extremes(x, y, error, 0.0, 4.0, 4);
    ASSERT_EQ(columns.size(), 3u);  // column 2 holds only values that are not numbers
    const struct {
        int column;
        double low_x, low, high_x, high, band_low, band_high;
    } expected[] = {
        {0, 0.5, 1, 0.0, 5, -1, 6},
        {1, 1.0, 2, 1.5, 8, 1, 9},
        {3, 3.5, 3, 4.0, 9, -1, 9},  // 4.0 at the axis's end is in the last column; its error is none
    };
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const ColumnExtremes& c = columns[k];
        EXPECT_EQ(c.column, expected[k].column);
        EXPECT_EQ(c.low_x, expected[k].low_x) << k;
        EXPECT_EQ(c.low, expected[k].low) << k;
        EXPECT_EQ(c.high_x, expected[k].high_x) << k;
        EXPECT_EQ(c.high, expected[k].high) << k;
        EXPECT_EQ(c.band_low, expected[k].band_low) << k;
        EXPECT_EQ(c.band_high, expected[k].band_high) << k;
    }
    // Without errors the band is the extremes themselves; x off the axis is left out.
    const std::vector<ColumnExtremes> bare = column_extremes(x, y, {}, 0.5, 3.0, 5);
    ASSERT_EQ(bare.size(), 4u);
    EXPECT_EQ(bare.front().column, 0);
    EXPECT_EQ(bare.front().low, 1);
    EXPECT_EQ(bare.front().band_high, 1);
    EXPECT_EQ(bare.back().column, 4);
    EXPECT_EQ(bare.back().high, 7);
}

}  // namespace
