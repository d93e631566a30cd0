// Point summing: groups of G neighbouring points become one point with their sum.
#include "processing/sum_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Group count M = (N + G - 1) / G, truncated toward zero. The sum is formed
// in 64 bits so that an overflow of the 32-bit sum can be seen: a group size
// that large forms one single group of all points (with N of 0 or less that
// group has no points and its sum is 0). The quotient is taken in 64 bits
// too, which keeps (-2147483648) / (-1) defined.
std::int64_t group_count(std::int32_t n, std::int64_t g) {
    const std::int64_t numerator = static_cast<std::int64_t>(n) + g - 1;
    if (numerator >= INT32_MIN && numerator <= INT32_MAX) return numerator / g;
    return 1;
}

template <bool with_errors>
void sum_groups(const PatternCells& pattern, std::int64_t g, int m) {
    const std::int32_t n = pattern.n;

    // Each sum is single precision, so it is rounded after every addition.
    // Only points 1 .. N exist; a negative group size gives groups with no
    // points. The sums replace the intensities in place: group j reads points
    // from j x G on, and no later group reads a point below (j + 1) x G, so
    // no sum is written over a point still to be read. The errors of a group
    // add as squares (its variance is the sum of theirs), held in double
    // until the group's error is stored.
    std::int64_t p = 0;  // the first point of group j
    for (int j = 0; j < m; ++j) {
        float sum = 0.0f;
        [[maybe_unused]] double variance = 0.0;
        if (g >= 1) {
            const std::int64_t end = std::min<std::int64_t>(p + g, n);
            for (; p < end; ++p) {
                sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(pattern.intensity[p]));
                if constexpr (with_errors) {
                    const double e = pattern.error[p];
                    variance += e * e;
                }
            }
        }
        pattern.intensity[j] = sum;
        pattern.count[j] = count_from(sum);
        if constexpr (with_errors) pattern.error[j] = static_cast<float>(std::sqrt(variance));
    }

    pattern.n = m >= 1 ? m : 0;
    const float new_step = static_cast<float>(static_cast<double>(g) * static_cast<double>(pattern.step));
    pattern.step = new_step;
    if (m < 1) return;

    // New point j keeps the angle of the first old point of its group, so the end
    // angle is the start angle plus M-1 new steps, summed in double and rounded once.
    pattern.end_angle = end_angle_of(pattern.start_angle, new_step, m);
}

}  // namespace

bool sum_points(const PatternCells& pattern, std::int32_t group_size) {
    if (group_size == 0) return true;
    const std::int64_t groups = group_count(pattern.n, group_size);
    if (groups > static_cast<std::int64_t>(pattern.intensity.size())) return false;
    const int m = static_cast<int>(groups);
    if (!pattern.error.empty()) sum_groups<true>(pattern, group_size, m);
    else sum_groups<false>(pattern, group_size, m);
    return true;
}
