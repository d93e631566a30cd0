// NAME.gsa: a GSAS raw file of one CONST bank.
#pragma once

#include "output/output_format.h"

/// NAME.gsa: a GSAS raw file of one CONST bank, five intensity-error pairs
/// to each record of 80 columns.
void write_gsas_file(const PatternPoints& pattern, RecordText& sink);
/// Why the layout cannot hold the pattern (a value that is not finite, or
/// wider than its fields), or nothing.
std::optional<LayoutProblem> gsas_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

inline constexpr OutputFormatInfo gsas_format{.word = "gsas",
                                              .extension = ".gsa",
                                              .needs_errors = true,
                                              .axis = AxisUse::two_theta_grid,
                                              .write = write_gsas_file,
                                              .cannot_hold = gsas_cannot_hold};
