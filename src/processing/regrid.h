// Re-sampling the pattern onto a new step by linear interpolation.
#pragma once

#include <cstdint>
#include <span>

#include "pattern/pattern_cells.h"

/// Where regridding builds the new points before they replace the old ones,
/// which it reads to the end: room for at least as many points as the
/// pattern's arrays have; `error` is empty when errors are not carried.
struct RegridSpace {
    std::span<float> intensity;
    std::span<float> error;
};

/// How many points regridding a pattern of N points from `start` by `step`
/// onto `new_step` (above 0) computes before it cuts the trailing zeros:
/// every new point before the last old angle. At most `limit` + 1, which
/// says "more than the limit".
std::int64_t regrid_point_count(float start, float step, std::int32_t n, float new_step, std::int64_t limit);

/// Interpolates the pattern onto the grid start angle + (i-1) * new_step, as
/// far as the old range reaches or the arrays have room, cuts the trailing
/// zeros and sets the step to new_step; start and end angle stay. Carried
/// errors are interpolated as independent errors: a new point
/// (1 - t) Ya + t Yb has the error sqrt((1 - t)^2 sa^2 + t^2 sb^2), and a new
/// point outside the old range, of intensity 0, the error 0.
void regrid_to_step(const PatternCells& pattern, float new_step, const RegridSpace& space);
