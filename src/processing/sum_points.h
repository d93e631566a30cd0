// Summing groups of neighbouring points.
#pragma once

#include <cstdint>

#include "pattern/pattern_cells.h"

/// Replaces each run of group_size points by one point carrying their sum;
/// the step is multiplied by group_size and the end angle recomputed. A
/// carried error of a group is the square root of the sum of its squares.
/// A group size of 0 changes nothing. False, with nothing changed, when the
/// groups would be more than the arrays have room for (a negative N with a
/// negative group size can ask for that).
bool sum_points(const PatternCells& pattern, std::int32_t group_size);
