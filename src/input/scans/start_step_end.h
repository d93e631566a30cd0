// The grid line of the neutron layouts: the first 2-theta, the step and the
// last 2-theta, from which the number of points follows. Neutron files
// (the ILL's D1A/D2B standard layout, PSI's DMC/HRPT layout) give it once,
// after their title lines, and then only intensities.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// A 2-theta grid as a start-step-end line gives it.
struct StartStepEnd {
    double start = 0.0;
    double step = 0.0;
    double end = 0.0;
    std::size_t points = 0;  // (end - start) / step + 1
};

/// The grid of a line whose first three blank-separated fields (before any
/// comma) are numbers: a start, a positive step and an end beyond the start
/// that lies a whole number of steps away (within a thousandth of a step).
/// Nothing for any other line, or a grid of more than `point_limit` points.
std::optional<StartStepEnd> start_step_end_of(std::string_view line, std::size_t point_limit = 100'000'000);
