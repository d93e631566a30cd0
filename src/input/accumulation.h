// Combining patterns: Y = (Y1*C1 + Y2*C2) / C3, point by point.
#pragma once

#include "pattern/pattern_record.h"

/// The weights of a combination; each is 1.0 until the user types others.
struct CombinationWeights {
    float c1 = 1.0f;
    float c2 = 1.0f;
    float c3 = 1.0f;
};

/// The accumulated pattern Y1, all 0.0 at the start of the run. Cells after
/// the longest pattern combined since the last clearing count as 0.0 and
/// may hold anything.
extern float accumulated[point_limit];
/// The error of each accumulated point, where the records combined carry
/// errors; cells counting as 0.0 have an error of 0.
extern float accumulated_error[point_limit];

/// Sets every point of the accumulated pattern to 0.0, as at the start of a run.
void clear_accumulated_pattern();
/// Folds the record's intensities (the pattern just read) into the accumulated
/// pattern with the weights; where the record carries errors, its errors too:
/// sigma^2 = (C1^2 sigma1^2 + C2^2 sigma2^2) / C3^2.
void combine_pattern(const PatternRecord& record, const CombinationWeights& weights);
/// Combines the record's intensities with the accumulated pattern as
/// combine_pattern would, and gives the result to the record itself: its
/// intensities and the counts derived from them, and their errors where it
/// carries errors. The accumulated pattern is left as it was. The record ends
/// as it would if combine_pattern ran and the record then took the
/// accumulated values and their counts, without a pass that writes the
/// accumulated cells.
void take_combined_pattern(PatternRecord& record, const CombinationWeights& weights);
