// Combining patterns point by point.
#include "input/combination.h"

#include <algorithm>

namespace {

// Calls store(i, Y1, sigma1) for every point i < n: Y1 and sigma1 are cell i
// of what was combined before, or 0 past its end.
template <typename Store>
void meet_points(std::span<const float> sum, std::size_t points, std::span<const float> error,
                 std::size_t error_points, std::size_t n, Store store) {
    for (std::size_t i = 0; i < n; ++i)
        store(i, i < points ? static_cast<double>(sum[i]) : 0.0,
              i < error_points ? static_cast<double>(error[i]) : 0.0);
}

std::size_t points_of_n(std::int32_t n) { return static_cast<std::size_t>(std::max(n, 0)); }

}  // namespace

void Combination::add(std::span<const float> intensity, std::span<const float> error,
                      const CombinationWeights& weights) {
    const std::size_t n = intensity.size();
    const bool with_errors = !error.empty();
    if (sum_.size() < n) sum_.resize(n);
    if (with_errors && error_.size() < n) error_.resize(n);
    // Cell i is read before it is written, and by nothing else.
    meet_points(sum_, points_, error_, error_points_, n, [&](std::size_t i, double y1, double e1) {
        sum_[i] = static_cast<float>(combined_value(y1, intensity[i], weights));
        if (with_errors) error_[i] = static_cast<float>(combined_error(e1, error[i], weights));
    });
    // Cells past n keep what they held, errors included; without errors the
    // combination carries none from here on.
    if (with_errors) error_points_ = std::max(error_points_, n);
    else error_points_ = 0;
    points_ = std::max(points_, n);
}

void Combination::add(const Pattern& pattern, const CombinationWeights& weights) {
    const std::size_t n = std::min(points_of_n(pattern.n), pattern.intensity.size());
    const std::span<const float> intensity(pattern.intensity.data(), n);
    const bool with_errors = !pattern.error.empty() && pattern.error.size() >= n;
    add(intensity, with_errors ? std::span<const float>(pattern.error).first(n) : std::span<const float>(), weights);
}

void Combination::finish(PatternCells cells, const CombinationWeights& weights) const {
    const std::size_t n = std::min(points_of_n(cells.n), cells.intensity.size());
    const bool with_errors = !cells.error.empty();
    meet_points(sum_, points_, error_, error_points_, n, [&](std::size_t i, double y1, double e1) {
        const float value = static_cast<float>(combined_value(y1, cells.intensity[i], weights));
        cells.intensity[i] = value;
        cells.count[i] = count_from(value);
        if (with_errors) cells.error[i] = static_cast<float>(combined_error(e1, cells.error[i], weights));
    });
}
