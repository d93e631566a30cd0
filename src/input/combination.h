// Combining patterns point by point: Y = (Y1*C1 + Y2*C2) / C3, where Y1 is
// what was combined before and Y2 the pattern read next. The dialogue and
// the command line both combine their patterns through one Combination.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "pattern/pattern.h"
#include "pattern/pattern_cells.h"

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

/// Patterns combined one after the other: Y = (Y1*C1 + Y2*C2) / C3, where Y1
/// is what was combined before (all 0 with the error 0 at the start) and Y2
/// the pattern added next, point i meeting point i whatever the angles are.
/// The combined pattern is as long as the longest pattern added; a point
/// past the end of what was combined before counts as 0 with the error 0.
/// Errors are combined while every pattern added carries them; one without
/// errors leaves the combination without any.
class Combination {
public:
    /// Folds the intensities (and their errors, empty for none) into the
    /// combination with the weights; each combined value is rounded to
    /// single precision where it is kept.
    void add(std::span<const float> intensity, std::span<const float> error, const CombinationWeights& weights);
    void add(const Pattern& pattern, const CombinationWeights& weights);

    /// Combines the points [0, N) of `cells` with what was added, as add
    /// would, and gives the result to the cells themselves: each intensity
    /// the combined value, each count that value truncated, each error,
    /// where the cells carry errors, the combined error. Cells past N are
    /// left alone, and so is the combination.
    void finish(PatternCells cells, const CombinationWeights& weights) const;

    /// Back to the start: nothing combined. No cell is written; every cell
    /// counts as 0 again.
    void clear() {
        points_ = 0;
        error_points_ = 0;
    }

    /// The points combined so far (the longest pattern added).
    std::size_t points() const { return points_; }
    /// Combined value i, for i < points().
    float value(std::size_t i) const { return sum_[i]; }
    /// The error of combined value i, for i < points(); 0 where the
    /// combination carries no errors.
    float error(std::size_t i) const { return i < error_points_ ? error_[i] : 0.0f; }

private:
    std::vector<float> sum_, error_;  // cells past points_ (error_points_) count as 0
    std::size_t points_ = 0;
    std::size_t error_points_ = 0;
};
