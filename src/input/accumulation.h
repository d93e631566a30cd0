// Combining patterns: Y = (Y1*C1 + Y2*C2) / C3, point by point.
#pragma once

#include "pattern/pattern_record.h"

/// The weights of a combination; each is 1.0 until the user types others.
struct CombinationWeights {
    float c1 = 1.0f;
    float c2 = 1.0f;
    float c3 = 1.0f;
};

/// The accumulated pattern Y1, all 0.0 at the start of the run.
extern float accumulated[point_limit];

/// Sets every point of the accumulated pattern to 0.0, as at the start of a run.
void clear_accumulated_pattern();
/// Folds the record's intensities (the pattern just read) into the accumulated
/// pattern with the weights.
void combine_pattern(const PatternRecord& record, const CombinationWeights& weights);
/// Copies the accumulated pattern into the record's intensities and derives the counts.
void take_accumulated_pattern(PatternRecord& record);
