// Re-sampling the pattern onto a new step by linear interpolation.
#pragma once

#include "run/pattern_record.h"

void regrid_to_step(PatternRecord& record, float new_step);
