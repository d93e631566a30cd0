// Combining patterns into the dialogue's accumulated pattern, and taking the result.
#include "input/accumulation.h"

#include <algorithm>

float accumulated[point_limit];

namespace {

// The cells of the accumulated pattern that hold values; every cell after
// them counts as 0.0 without having been written. Clearing is then free, and
// a run only ever touches as many cells as its longest pattern has points.
std::int32_t accumulated_points = 0;

// Calls store(i, combined value) for every point i of the record: first the
// points that meet accumulated values, then those that meet cells counting
// as 0.0.
template <typename Store>
void combine_points(const PatternRecord& record, const CombinationWeights& weights, Store store) {
    const std::int32_t n = record.n;
    const std::int32_t meeting = std::min(n, accumulated_points);
    std::int32_t i = 0;
    for (; i < meeting; ++i) store(i, combined_value(static_cast<double>(accumulated[i]), record.intensity[i], weights));
    for (; i < n; ++i) store(i, combined_value(0.0, record.intensity[i], weights));
}

}  // namespace

void clear_accumulated_pattern() { accumulated_points = 0; }

void combine_pattern(const PatternRecord& record, const CombinationWeights& weights) {
    combine_points(record, weights, [](std::int32_t i, double y) { accumulated[i] = static_cast<float>(y); });
    accumulated_points = std::max(accumulated_points, record.n);
}

void take_combined_pattern(PatternRecord& record, const CombinationWeights& weights) {
    combine_points(record, weights, [&record](std::int32_t i, double y) {
        const float value = static_cast<float>(y);
        record.intensity[i] = value;
        record.count[i] = count_from(value);
    });
}
