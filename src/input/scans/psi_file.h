// PSI's layout of DMC and HRPT powder data, as refinement programs read it:
// a title line, a line of parameters that begins "lambda=" with the
// wavelength in angstrom, a line that begins with the first 2-theta, the
// step and the last 2-theta, then the counts ten to a line, blank-separated,
// and after them, in some files, as many standard deviations.
#pragma once

#include <string_view>

#include "input/scans/scan.h"

/// True when the second line gives "lambda=" and the third begins with a
/// start-step-end grid.
bool looks_like_psi(std::string_view bytes);
/// The one scan: the title from the first line, the wavelength from the
/// second, the grid as stored, the counts and, where the file has them, their
/// standard deviations as the errors.
ScanFile read_psi_file(std::string_view bytes);
