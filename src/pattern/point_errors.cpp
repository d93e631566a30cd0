// Setting each point's error when a pattern is read.
#include "pattern/point_errors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

float counting_error(float y) {
    // Not-a-number fails the comparison and stays what it is.
    const double variance = y < 1.0f ? 1.0 : static_cast<double>(y);
    return static_cast<float>(std::sqrt(variance));
}

void set_counting_errors(PatternRecord& record) { set_given_errors(record, {}); }

void set_given_errors(PatternRecord& record, std::span<const float> errors) {
    if (!record.errors_carried) return;
    const std::size_t n = static_cast<std::size_t>(std::clamp(record.n, 0, point_limit));
    const std::size_t given = std::min(n, errors.size());
    std::copy(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(given), record.error);
    for (std::size_t i = given; i < n; ++i) record.error[i] = counting_error(record.intensity[i]);
}

float interpolated_error(double weight_a, float error_a, double weight_b, float error_b) {
    const double a = weight_a * static_cast<double>(error_a);
    const double b = weight_b * static_cast<double>(error_b);
    return static_cast<float>(std::sqrt(b * b + a * a));
}
