// Each point's error when a pattern is read.
#include "pattern/point_errors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

float counting_error(float y) {
    // Not-a-number fails the comparison and stays what it is.
    const double variance = y < 1.0f ? 1.0 : static_cast<double>(y);
    return static_cast<float>(std::sqrt(variance));
}

void set_errors(std::span<float> error, std::span<const float> intensity, std::span<const float> given) {
    const std::size_t taken = std::min(error.size(), given.size());
    std::copy_n(given.begin(), taken, error.begin());
    for (std::size_t i = taken; i < error.size(); ++i) error[i] = counting_error(intensity[i]);
}

float interpolated_error(double weight_a, float error_a, double weight_b, float error_b) {
    const double a = weight_a * static_cast<double>(error_a);
    const double b = weight_b * static_cast<double>(error_b);
    return static_cast<float>(std::sqrt(b * b + a * a));
}
