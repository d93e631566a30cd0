// NAME.fxye: a GSAS raw file of one bank in the FXYE layout.
#pragma once

#include "output/output_format.h"

/// NAME.fxye: a GSAS raw file of one bank, one angle, intensity and error
/// to each record.
void write_fxye_file(const PatternPoints& pattern, RecordText& sink);
/// Why the layout cannot hold the pattern (a value that is not finite), or nothing.
std::optional<LayoutProblem> fxye_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

inline constexpr OutputFormatInfo fxye_format{.word = "fxye",
                                              .extension = ".fxye",
                                              .needs_errors = true,
                                              .axis = AxisUse::two_theta_grid,
                                              .write = write_fxye_file,
                                              .cannot_hold = fxye_cannot_hold};
