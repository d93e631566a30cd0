// Summing groups of neighbouring points.
#pragma once

#include <cstdint>

#include "pattern/pattern_record.h"

/// Replaces each run of group_size points by one point carrying their sum;
/// the step is multiplied by group_size and the end angle recomputed. A
/// carried error of a group is the square root of the sum of its squares.
void sum_points(PatternRecord& record, std::int32_t group_size);
