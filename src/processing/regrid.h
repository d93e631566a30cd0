// Re-sampling the pattern onto a new step by linear interpolation.
#pragma once

#include "pattern/pattern_record.h"

/// Interpolates the pattern onto the grid start angle + (i-1) * new_step, cuts the
/// trailing zeros and sets the step to new_step; start and end angle stay.
/// Carried errors are interpolated as independent errors: a new point
/// (1 - t) Ya + t Yb has the error sqrt((1 - t)^2 sa^2 + t^2 sb^2), and a new
/// point outside the old range, of intensity 0, the error 0.
void regrid_to_step(PatternRecord& record, float new_step);
