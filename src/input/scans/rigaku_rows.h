// The data rows of Rigaku's RAS and RASX files: 2-theta, counts and an
// attenuation coefficient, separated by blanks or tabs.
#pragma once

#include <string_view>

#include "input/scans/number_text.h"

/// Reads one row: its angle, and its intensity, the counts times the
/// coefficient (1 when the row has none), worked in double and rounded once
/// to single precision. False when the row is not two or three numbers.
inline bool read_rigaku_row(std::string_view row, double& angle, float& intensity) {
    std::size_t at = 0;
    double counts = 0.0;
    double coefficient = 1.0;
    if (!read_double(next_word(row, at, ','), angle)) return false;
    if (!read_double(next_word(row, at, ','), counts)) return false;
    const std::string_view third = next_word(row, at, ',');
    if (!third.empty() && !read_double(third, coefficient)) return false;
    if (!next_word(row, at, ',').empty()) return false;
    intensity = static_cast<float>(counts * coefficient);
    return true;
}
