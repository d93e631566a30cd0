// The dialogue's combination of patterns: Y = (Y1*C1 + Y2*C2) / C3, point by
// point, in an accumulated pattern of fixed size.
#pragma once

#include "input/combination.h"
#include "pattern/pattern_record.h"

/// The accumulated pattern Y1, all 0.0 at the start of the run. Cells after
/// the longest pattern combined since the last clearing count as 0.0 and
/// may hold anything.
extern float accumulated[point_limit];

/// Sets every point of the accumulated pattern to 0.0, as at the start of a run.
void clear_accumulated_pattern();
/// Folds the record's intensities (the pattern just read) into the accumulated
/// pattern with the weights, point i meeting cell i whatever the angles of
/// the patterns are.
void combine_pattern(const PatternRecord& record, const CombinationWeights& weights);
/// Combines the record's intensities with the accumulated pattern as
/// combine_pattern would, and gives the result to the record itself: its
/// intensities and the counts derived from them. The accumulated pattern is
/// left as it was. The record ends as it would if combine_pattern ran and
/// the record then took the accumulated values and their counts, without a
/// pass that writes the accumulated cells.
void take_combined_pattern(PatternRecord& record, const CombinationWeights& weights);
