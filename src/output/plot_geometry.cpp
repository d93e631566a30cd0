// The geometry of the plot of a pattern: axes marked at round values, and
// the points reduced to two a pixel column.
#include "output/plot_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

AxisScale axis_scale(double low, double high, int marks, bool widen) {
    AxisScale axis;
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) low = high = 0.0;
    if (low == high) {
        // A single value stands in the middle of an axis one unit wide,
        // or as wide as a tenth of the value, whichever is more.
        const double half = std::max(0.5, std::fabs(low) / 20.0);
        low -= half;
        high += half;
    }
    // The step between marks: 1, 2 or 5 times a power of ten, the first
    // that gives at most about `marks` of them.
    const double raw = (high - low) / std::max(1, marks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double scaled = raw / power;
    axis.step = (scaled <= 1.0 ? 1.0 : scaled <= 2.0 ? 2.0 : scaled <= 5.0 ? 5.0 : 10.0) * power;
    // The marks are whole numbers of steps; a small allowance keeps an end
    // that is a mark in decimal (60 for a step of 10) from being lost to the
    // rounding of its binary value.
    const double slack = 1e-6;
    double first = std::ceil(low / axis.step - slack);
    double last = std::floor(high / axis.step + slack);
    if (widen) {
        first = std::floor(low / axis.step + slack);
        last = std::ceil(high / axis.step - slack);
        low = first * axis.step;
        high = last * axis.step;
    }
    axis.low = low;
    axis.high = high;
    // Counted in whole numbers, so that marks far from 0 (where k + 1 may
    // not be a new double) still end.
    const double marks_made = std::min(last - first, 1000.0);
    for (int k = 0; k <= marks_made; ++k) axis.ticks.push_back((first + k) * axis.step);
    axis.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(axis.step) + slack)));
    return axis;
}

std::string tick_label(double value, int decimals) {
    char text[64];
    const double shown = std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
    const std::to_chars_result made = std::fabs(shown) >= 1e7
                                          ? std::to_chars(text, text + sizeof text, shown)
                                          : std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed,
                                                          decimals);
    return std::string(text, made.ptr);
}

int pixel_column(double x, double low, double high, int columns) {
    if (!std::isfinite(x) || !(x >= low && x <= high) || !(high > low)) return -1;
    // Multiplied before it is divided: x at a column's edge, and an axis
    // whose columns are whole numbers of x units, give that edge exactly.
    const double at = (x - low) * columns / (high - low);
    return std::min(columns - 1, static_cast<int>(std::floor(at)));
}

std::vector<ColumnExtremes> column_extremes(std::span<const double> x, std::span<const float> y,
                                            std::span<const float> error, double low, double high, int columns) {
    std::vector<ColumnExtremes> found(static_cast<std::size_t>(std::max(columns, 0)));
    std::vector<char> used(found.size(), 0);
    const bool with_errors = !error.empty();
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const double value = y[i];
        const int column = std::isfinite(value) ? pixel_column(x[i], low, high, columns) : -1;
        if (column < 0) continue;
        const double spread = with_errors && i < error.size() && std::isfinite(error[i]) ? std::fabs(static_cast<double>(error[i])) : 0.0;
        ColumnExtremes& c = found[static_cast<std::size_t>(column)];
        if (!used[static_cast<std::size_t>(column)]) {
            used[static_cast<std::size_t>(column)] = 1;
            c = {column, x[i], value, x[i], value, value - spread, value + spread};
            continue;
        }
        if (value < c.low) c.low = value, c.low_x = x[i];
        if (value > c.high) c.high = value, c.high_x = x[i];
        c.band_low = std::min(c.band_low, value - spread);
        c.band_high = std::max(c.band_high, value + spread);
    }
    std::vector<ColumnExtremes> columns_used;
    for (std::size_t k = 0; k < found.size(); ++k)
        if (used[k]) columns_used.push_back(found[k]);
    return columns_used;
}

double pixel_position(double value, const AxisScale& axis, double from_pixel, double pixels) {
    return from_pixel + (value - axis.low) * pixels / (axis.high - axis.low);
}
