// Combining patterns point by point.
#include "input/combination.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Points [0, met) meet points of `before`, the others count it as 0 with the
// error 0. Without errors, no error is looked at or made.
template <bool with_errors>
void join_points(const Pattern* before, Pattern& next, const CombinationWeights& weights, std::size_t met,
                 std::size_t n) {
    const auto store = [&](std::size_t i, double y1, [[maybe_unused]] double e1) {
        const float value = static_cast<float>(combined_value(y1, next.intensity[i], weights));
        next.intensity[i] = value;
        next.count[i] = count_from(value);
        if constexpr (with_errors) next.error[i] = static_cast<float>(combined_error(e1, next.error[i], weights));
    };
    const bool errors_before = with_errors && before != nullptr && before->error.size() >= met;
    std::size_t i = 0;
    for (; i < met; ++i)
        store(i, before->intensity[i], errors_before ? static_cast<double>(before->error[i]) : 0.0);
    for (; i < n; ++i) store(i, 0.0, 0.0);
}

}  // namespace

void join_combination(const Pattern* before, Pattern& next, const CombinationWeights& weights) {
    const std::size_t n = static_cast<std::size_t>(next.n > 0 ? next.n : 0);
    // Points of `before` that it does not have count as 0 with the error 0.
    const std::size_t met = before != nullptr ? std::min(before->intensity.size(), n) : 0;
    if (next.error.empty()) join_points<false>(before, next, weights, met, n);
    else join_points<true>(before, next, weights, met, n);
}
