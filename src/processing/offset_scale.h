// Adding a constant to every intensity, and multiplying every intensity by a factor.
#pragma once

#include "pattern/pattern_cells.h"

/// Adds c to intensities 1 .. N; each count is the double-precision sum
/// truncated. Errors stay as they are.
void add_constant(const PatternCells& pattern, float c);
/// Multiplies intensities 1 .. N by a; each count is the double-precision
/// product truncated. Carried errors are multiplied by |a|.
void multiply_by_factor(const PatternCells& pattern, float a);
