// Re-sampling the pattern onto a new step by linear interpolation.
#pragma once

#include "pattern/pattern_record.h"

/// Interpolates the pattern onto the grid start angle + (i-1) * new_step, cuts the
/// trailing zeros and sets the step to new_step; start and end angle stay.
void regrid_to_step(PatternRecord& record, float new_step);
