// NAME.rig: the pattern header record, then the counts in free format.
#pragma once

#include "output/output_format.h"

/// NAME.rig: the pattern header record, then the counts four to a free-format record.
void write_rig_file(const PatternPoints& pattern, RecordText& sink);
/// Why the layout cannot hold the pattern, or nothing (as rit_cannot_hold).
std::optional<LayoutProblem> rig_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

inline constexpr OutputFormatInfo rig_format{.word = "rig",
                                             .extension = ".rig",
                                             .axis = AxisUse::two_theta_grid,
                                             .write = write_rig_file,
                                             .cannot_hold = rig_cannot_hold,
                                             .dialogue_file = true};
