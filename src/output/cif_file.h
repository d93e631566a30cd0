// NAME.cif: a powder CIF of one data block.
#pragma once

#include "output/output_format.h"

/// NAME.cif: a powder CIF of one data block.
void write_cif_file(const PatternPoints& pattern, RecordText& sink);
/// Why the layout cannot hold the pattern (a value that is not finite), or nothing.
std::optional<LayoutProblem> cif_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

inline constexpr OutputFormatInfo cif_format{.word = "cif",
                                             .extension = ".cif",
                                             .needs_errors = true,
                                             .needs_wavelength = true,
                                             .write = write_cif_file,
                                             .cannot_hold = cif_cannot_hold};
