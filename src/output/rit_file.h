// NAME.rit: the pattern header record, then the real intensities.
#pragma once

#include "output/output_format.h"

/// NAME.rit, first part: the pattern header record.
void write_rit_header(const PatternPoints& pattern, RecordText& sink);
/// NAME.rit, second part: the intensities, eight to a record (8(F7.0,1X)).
void write_rit_intensities(const PatternPoints& pattern, RecordText& sink);
/// NAME.rit whole: the header record, then the intensities.
void write_rit_file(const PatternPoints& pattern, RecordText& sink);
/// Why the layout cannot hold the pattern (a grid finer than its header
/// prints, values wider than its fields), or nothing; `range` is the
/// pattern's, found once for all the layouts.
std::optional<LayoutProblem> rit_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

inline constexpr OutputFormatInfo rit_format{.word = "rit",
                                             .extension = ".rit",
                                             .axis = AxisUse::two_theta_grid,
                                             .write = write_rit_file,
                                             .cannot_hold = rit_cannot_hold,
                                             .dialogue_file = true};
