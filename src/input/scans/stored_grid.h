// The grid of a file that stores its start, end and step as printed
// numbers, with the point count its values give.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

/// The number of points of a file whose last record is filled up with zeros:
/// the count its start, end and step give, when that falls within the last
/// record of `values` and only zeros follow it there; otherwise all values.
std::size_t stored_point_count(double start, double end, double step, std::span<const float> values,
                               std::size_t per_record);

/// The step as printed (`step_text`), or, when the end and start give one
/// that prints the same, that finer one: a step of 0.015592 printed as
/// 0.016 comes back from start, end and the count.
double stored_step(double start, double end, std::string_view step_text, double step, std::size_t points);
