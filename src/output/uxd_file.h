// NAME.uxd: the pattern header record, then the counts.
#pragma once

#include "output/output_format.h"

/// NAME.uxd: the pattern header record, then the counts eight to a record (I9,7I10).
void write_uxd_file(const PatternPoints& pattern, RecordText& sink);
/// Why the layout cannot hold the pattern, or nothing (as rit_cannot_hold).
std::optional<LayoutProblem> uxd_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

inline constexpr OutputFormatInfo uxd_format{.word = "uxd",
                                             .extension = ".uxd",
                                             .axis = AxisUse::two_theta_grid,
                                             .write = write_uxd_file,
                                             .cannot_hold = uxd_cannot_hold,
                                             .dialogue_file = true};
