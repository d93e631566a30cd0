// Offset and scale of the intensities.
//
// The new value is formed in double precision. The intensity keeps it rounded
// to single precision, but the count is truncated from the double value taken
// before that rounding: 1000 + 0.99999 is just below 1001, so the intensity
// shows 1001 while the count stays 1000.
//
// A constant added leaves each error as it is; a factor A multiplies it by |A|.
#include "processing/offset_scale.h"

#include <cmath>

namespace {

template <bool with_errors>
void multiply_points(const PatternCells& pattern, float a) {
    const double size = std::fabs(static_cast<double>(a));
    for (int i = 0; i < pattern.n; ++i) {
        const double product = static_cast<double>(a) * static_cast<double>(pattern.intensity[i]);
        pattern.intensity[i] = static_cast<float>(product);
        pattern.count[i] = count_from(product);
        if constexpr (with_errors)
            pattern.error[i] = static_cast<float>(size * static_cast<double>(pattern.error[i]));
    }
}

}  // namespace

void add_constant(const PatternCells& pattern, float c) {
    for (int i = 0; i < pattern.n; ++i) {
        const double sum = static_cast<double>(c) + static_cast<double>(pattern.intensity[i]);
        pattern.intensity[i] = static_cast<float>(sum);
        pattern.count[i] = count_from(sum);
    }
}

void multiply_by_factor(const PatternCells& pattern, float a) {
    if (!pattern.error.empty()) multiply_points<true>(pattern, a);
    else multiply_points<false>(pattern, a);
}
