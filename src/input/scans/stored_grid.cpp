// The grid of a file that stores start, end and step as printed numbers.
#include "input/scans/stored_grid.h"

#include <cmath>

std::size_t stored_point_count(double start, double end, double step, std::span<const float> values,
                               std::size_t per_record) {
    const std::size_t all = values.size();
    if (!(step != 0.0) || all == 0) return all;
    const double span = std::nearbyint((end - start) / step);
    if (!(span >= 0.0 && span < static_cast<double>(all))) return all;
    const std::size_t count = static_cast<std::size_t>(span) + 1;
    if (all - count >= per_record) return all;
    for (std::size_t k = count; k < all; ++k)
        if (values[k] != 0.0f) return all;
    return count;
}

double stored_step(double start, double end, std::string_view step_text, double step, std::size_t points) {
    if (points < 2) return step;
    // Half a unit in the last printed place of the step.
    const std::size_t point = step_text.find('.');
    double half_unit = 0.5;
    if (point != std::string_view::npos)
        for (std::size_t k = point + 1; k < step_text.size() && step_text[k] >= '0' && step_text[k] <= '9'; ++k)
            half_unit /= 10.0;
    const double finer = (end - start) / static_cast<double>(points - 1);
    return std::fabs(finer - step) <= half_unit ? finer : step;
}
