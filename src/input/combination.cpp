// Combining patterns point by point.
#include "input/combination.h"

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
    for (std::size_t i = 0; i < n; ++i) {
        const double y1 = before != nullptr ? static_cast<double>(before->intensity[i]) : 0.0;
        const float value = static_cast<float>(combined_value(y1, next.intensity[i], weights));
        next.intensity[i] = value;
        next.count[i] = count_from(value);
        if (with_errors) {
            const double e1 = before != nullptr ? static_cast<double>(before->error[i]) : 0.0;
            next.error[i] = static_cast<float>(combined_error(e1, next.error[i], weights));
        }
    }
}
