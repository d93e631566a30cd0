// Combining patterns into the accumulated pattern, and taking the result.
#include "input/accumulation.h"

#include <algorithm>

float accumulated[point_limit];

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

// Calls store(i, combined value) for every point i of the record, point i
// meeting cell i of the accumulated pattern whatever the angles of the
// patterns are: first the points that meet accumulated values, then those
// that meet cells counting as 0.0.
template <typename Store>
void combine_points(const PatternRecord& record, const CombinationWeights& weights, Store store) {
    const std::int32_t n = record.n;
    const std::int32_t meeting = std::min(n, accumulated_points);
    std::int32_t i = 0;
    for (; i < meeting; ++i) store(i, combined(static_cast<double>(accumulated[i]), record.intensity[i], weights));
    for (; i < n; ++i) store(i, combined(0.0, record.intensity[i], weights));
}

}  // namespace

void clear_accumulated_pattern() { accumulated_points = 0; }

void combine_pattern(const PatternRecord& record, const CombinationWeights& weights) {
    combine_points(record, weights, [](std::int32_t i, double r) { accumulated[i] = static_cast<float>(r); });
    accumulated_points = std::max(accumulated_points, record.n);
}

void take_combined_pattern(PatternRecord& record, const CombinationWeights& weights) {
    combine_points(record, weights, [&record](std::int32_t i, double r) {
        const float y = static_cast<float>(r);
        record.intensity[i] = y;
        record.count[i] = count_from(y);
    });
}
