// Combining patterns: Y = (Y1*C1 + Y2*C2) / C3, point by point.
#pragma once

#include "run/pattern_record.h"

/// The accumulated pattern Y1, all 0.0 at the start of the run.
extern float accumulated[point_limit];
/// The weights, 1.0 each at the start of the run.
extern float weight_c1, weight_c2, weight_c3;

/// Folds the record's intensities (the pattern just read) into the accumulated pattern.
void combine_pattern(const PatternRecord& record);
/// Copies the accumulated pattern into the record's intensities and derives the counts.
void take_accumulated_pattern(PatternRecord& record);
