// Combining patterns point by point.
#include "input/combination.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

double combined_value(double y1, float y2, const CombinationWeights& weights) {
    const double p = static_cast<double>(weights.c1) * y1;
    const double q = static_cast<double>(weights.c2) * static_cast<double>(y2);
    const double s = q + p;
    return s / static_cast<double>(weights.c3);
}

// Squares of single values are exact in double and cannot overflow there.
double combined_error(double e1, float e2, const CombinationWeights& weights) {
    const double p = static_cast<double>(weights.c1) * e1;
    const double q = static_cast<double>(weights.c2) * static_cast<double>(e2);
    return std::sqrt(q * q + p * p) / std::fabs(static_cast<double>(weights.c3));
}

void join_combination(const Pattern* before, Pattern& next, const CombinationWeights& weights) {
    const std::size_t n = static_cast<std::size_t>(next.n > 0 ? next.n : 0);
    const bool with_errors = !next.error.empty();
    // Points of `before` that it does not have count as 0 with the error 0.
    const std::size_t met = before != nullptr ? std::min(before->intensity.size(), n) : 0;
    const bool errors_before = before != nullptr && before->error.size() >= met;
    for (std::size_t i = 0; i < n; ++i) {
        const double y1 = i < met ? static_cast<double>(before->intensity[i]) : 0.0;
        const float value = static_cast<float>(combined_value(y1, next.intensity[i], weights));
        next.intensity[i] = value;
        next.count[i] = count_from(value);
        if (with_errors) {
            const double e1 = i < met && errors_before ? static_cast<double>(before->error[i]) : 0.0;
            next.error[i] = static_cast<float>(combined_error(e1, next.error[i], weights));
        }
    }
}
