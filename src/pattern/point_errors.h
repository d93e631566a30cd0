// Setting each point's error when a pattern is read: from the file's error
// column where it has one, else from counting statistics.
#pragma once

#include <span>

#include "pattern/pattern_record.h"

/// The error of a count Y: sqrt(max(Y, 1)), rounded to single precision. A
/// count follows Poisson statistics, whose variance is the count itself; a
/// count below 1 (none, or a negative value after a background was taken
/// off) still has an error of 1, so that no point has an error of 0 and an
/// infinite weight in a refinement. Not-a-number gives not-a-number.
float counting_error(float y);

/// Sets the errors of points [0, N) from their intensities by counting_error;
/// does nothing when the record does not carry errors.
void set_counting_errors(PatternRecord& record);

/// Takes the errors a file gave for points [0, N), one per intensity in
/// order; points beyond the errors given get counting errors. Does nothing
/// when the record does not carry errors.
void set_given_errors(PatternRecord& record, std::span<const float> errors);

/// The error of a point interpolated between two, (1 - t) Ya + t Yb, with the
/// same two weights as its intensity: sqrt((1 - t)^2 sa^2 + t^2 sb^2), in
/// double and rounded once.
float interpolated_error(double weight_a, float error_a, double weight_b, float error_b);
