// Combining patterns into the accumulated pattern, and taking the result.
#include "input/accumulation.h"

#include <algorithm>
#include <iterator>

float accumulated[point_limit];

void clear_accumulated_pattern() { std::fill(std::begin(accumulated), std::end(accumulated), 0.0f); }

void combine_pattern(const PatternRecord& record, const CombinationWeights& weights) {
    // Point i meets cell i, whatever the angles of the patterns are. Both
    // products are exact in double; the sum and the quotient are rounded there
    // and the result once more where it is stored. A weight C3 of 0 gives
    // infinities, or not-a-number where the sum is 0: floating-point exceptions
    // stay masked, so nothing stops the run.
    const double c1 = weights.c1;
    const double c2 = weights.c2;
    const double c3 = weights.c3;
    for (int i = 0; i < record.n; ++i) {
        const double p = c1 * static_cast<double>(accumulated[i]);
        const double q = c2 * static_cast<double>(record.intensity[i]);
        const double s = q + p;
        const double r = s / c3;
        accumulated[i] = static_cast<float>(r);
    }
}

void take_accumulated_pattern(PatternRecord& record) {
    for (int i = 0; i < record.n; ++i) {
        record.intensity[i] = accumulated[i];
        record.count[i] = count_from(accumulated[i]);
    }
}
