// NAME.udf: keyword records, then the counts.
#pragma once

#include "output/output_format.h"

/// NAME.udf: the keyword records, "RawScan", the counts eight to a record, and "/".
void write_udf_file(const PatternPoints& pattern, RecordText& sink);
/// Why the layout cannot hold the pattern, or nothing (as rit_cannot_hold).
std::optional<LayoutProblem> udf_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

inline constexpr OutputFormatInfo udf_format{.word = "udf",
                                             .extension = ".udf",
                                             .axis = AxisUse::two_theta_grid,
                                             .write = write_udf_file,
                                             .cannot_hold = udf_cannot_hold,
                                             .dialogue_file = true};
