// Combining patterns point by point: Y = (Y1*C1 + Y2*C2) / C3, where Y1 is
// what was combined before and Y2 the pattern read next. The dialogue's
// accumulated pattern and the command line's pattern values both combine
// through the formulas here.
#pragma once

#include <cmath>

#include "pattern/pattern.h"

/// The weights of a combination; each is 1.0 until the user gives others.
struct CombinationWeights {
    float c1 = 1.0f;
    float c2 = 1.0f;
    float c3 = 1.0f;
};

/// One point: Y1 * C1 + Y2 * C2, divided by C3. Both products are exact in
/// double; the sum and the quotient are rounded there, and the result once
/// more where it is stored. A weight C3 of 0 gives infinities, or
/// not-a-number where the sum is 0: floating-point exceptions stay masked,
/// so nothing stops the run. Inline: the combination's loops run it for
/// every point.
inline double combined_value(double y1, float y2, const CombinationWeights& weights) {
    const double p = static_cast<double>(weights.c1) * y1;
    const double q = static_cast<double>(weights.c2) * static_cast<double>(y2);
    const double s = q + p;
    return s / static_cast<double>(weights.c3);
}

/// The error of that point, independent errors propagated to first order:
/// sqrt(C1^2 sigma1^2 + C2^2 sigma2^2) / |C3|. Squares of single values are
/// exact in double and cannot overflow there.
inline double combined_error(double e1, float e2, const CombinationWeights& weights) {
    const double p = static_cast<double>(weights.c1) * e1;
    const double q = static_cast<double>(weights.c2) * static_cast<double>(e2);
    return std::sqrt(q * q + p * p) / std::fabs(static_cast<double>(weights.c3));
}

/// Joins `next` to the patterns combined before it, `before` (null for none:
/// every point 0 with the error 0), point i meeting point i: each intensity
/// of `next` becomes the combined value rounded to single precision, its
/// count that value truncated, and its error, where `next` carries errors,
/// the combined error. `next` keeps its title and grid. Points that
/// `before` does not have count as 0 with the error 0.
void join_combination(const Pattern* before, Pattern& next, const CombinationWeights& weights);
