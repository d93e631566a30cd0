// Combining patterns into the accumulated pattern, and taking the result.
#include "input/accumulation.h"

#include <algorithm>
#include <cmath>

float accumulated[point_limit];
float accumulated_error[point_limit];

namespace {

// The cells of the accumulated pattern that hold values; every cell after
// them counts as 0.0 without having been written. Clearing is then free, and
// a run only ever touches as many cells as its longest pattern has points.
std::int32_t accumulated_points = 0;

// One point: Y1 * C1 + Y2 * C2, divided by C3. Both products are exact in
// double; the sum and the quotient are rounded there, and the result once
// more where it is stored. A weight C3 of 0 gives infinities, or
// not-a-number where the sum is 0: floating-point exceptions stay masked, so
// nothing stops the run.
double combined(double y1, float y2, const CombinationWeights& weights) {
    const double p = static_cast<double>(weights.c1) * y1;
    const double q = static_cast<double>(weights.c2) * static_cast<double>(y2);
    const double s = q + p;
    return s / static_cast<double>(weights.c3);
}

// The error of that point, independent errors propagated to first order:
// sqrt(C1^2 sigma1^2 + C2^2 sigma2^2) / |C3|. Squares of single values are
// exact in double and cannot overflow there.
double combined_error(double e1, float e2, const CombinationWeights& weights) {
    const double p = static_cast<double>(weights.c1) * e1;
    const double q = static_cast<double>(weights.c2) * static_cast<double>(e2);
    return std::sqrt(q * q + p * p) / std::fabs(static_cast<double>(weights.c3));
}

// Calls store(i, combined value, its error) for every point i of the record,
// point i meeting cell i of the accumulated pattern whatever the angles of
// the patterns are: first the points that meet accumulated values, then
// those that meet cells counting as 0.0. Without errors the error passed is
// 0 and is never computed.
template <bool with_errors, typename Store>
void combine_points(const PatternRecord& record, const CombinationWeights& weights, Store store) {
    const std::int32_t n = record.n;
    const std::int32_t meeting = std::min(n, accumulated_points);
    std::int32_t i = 0;
    for (; i < meeting; ++i) {
        const double y = combined(static_cast<double>(accumulated[i]), record.intensity[i], weights);
        if constexpr (with_errors)
            store(i, y, combined_error(static_cast<double>(accumulated_error[i]), record.error[i], weights));
        else store(i, y, 0.0);
    }
    for (; i < n; ++i) {
        const double y = combined(0.0, record.intensity[i], weights);
        if constexpr (with_errors) store(i, y, combined_error(0.0, record.error[i], weights));
        else store(i, y, 0.0);
    }
}

template <bool with_errors>
void fold_into_accumulated(const PatternRecord& record, const CombinationWeights& weights) {
    combine_points<with_errors>(record, weights, [](std::int32_t i, double y, [[maybe_unused]] double e) {
        accumulated[i] = static_cast<float>(y);
        if constexpr (with_errors) accumulated_error[i] = static_cast<float>(e);
    });
}

template <bool with_errors>
void take_combination(PatternRecord& record, const CombinationWeights& weights) {
    combine_points<with_errors>(record, weights, [&record](std::int32_t i, double y, [[maybe_unused]] double e) {
        const float value = static_cast<float>(y);
        record.intensity[i] = value;
        record.count[i] = count_from(value);
        if constexpr (with_errors) record.error[i] = static_cast<float>(e);
    });
}

}  // namespace

void clear_accumulated_pattern() { accumulated_points = 0; }

void combine_pattern(const PatternRecord& record, const CombinationWeights& weights) {
    if (record.errors_carried) fold_into_accumulated<true>(record, weights);
    else fold_into_accumulated<false>(record, weights);
    accumulated_points = std::max(accumulated_points, record.n);
}

void take_combined_pattern(PatternRecord& record, const CombinationWeights& weights) {
    if (record.errors_carried) take_combination<true>(record, weights);
    else take_combination<false>(record, weights);
}
