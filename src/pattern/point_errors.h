// Each point's error when a pattern is read: from the file's error column
// where it has one, else from counting statistics; and the error of a point
// interpolated between two.
#pragma once

#include <span>

/// The error of a count Y: sqrt(max(Y, 1)), rounded to single precision. A
/// count follows Poisson statistics, whose variance is the count itself; a
/// count below 1 (none, or a negative value after a background was taken
/// off) still has an error of 1, so that no point has an error of 0 and an
/// infinite weight in a refinement. Not-a-number gives not-a-number.
float counting_error(float y);

/// Sets error[i] for every point i: given[i] where the file gave one, else
/// the counting error of intensity[i]. `error` and `intensity` are of one size.
void set_errors(std::span<float> error, std::span<const float> intensity, std::span<const float> given = {});

/// The error of a point interpolated between two, (1 - t) Ya + t Yb, with the
/// same two weights as its intensity: sqrt((1 - t)^2 sa^2 + t^2 sb^2), in
/// double and rounded once.
float interpolated_error(double weight_a, float error_a, double weight_b, float error_b);
