// NAME.instprm: GSAS-II's instrument parameters.
#pragma once

#include "output/output_format.h"

/// NAME.instprm: GSAS-II's instrument parameters with the wavelength(s).
void write_instprm_file(const PatternPoints& pattern, RecordText& sink);

inline constexpr OutputFormatInfo instprm_format{.word = "instprm",
                                                 .extension = ".instprm",
                                                 .needs_wavelength = true,
                                                 .axis = AxisUse::none,
                                                 .write = write_instprm_file,
                                                 .names_parameter_file = true};
