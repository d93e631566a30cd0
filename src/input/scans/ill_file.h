// The ILL's standard layout of D1A and D2B powder data, as refinement
// programs read it: three lines of text (the first the title), a line of the
// first 2-theta, the step and the last 2-theta, then the intensities ten to a
// line, each in a field of eight columns whose first two hold the number of
// counters that measured it and whose other six hold the intensity. A line
// of -1000 (or less) may end the data.
#pragma once

#include <string_view>

#include "input/scans/scan.h"

/// True when the fourth line is a start-step-end grid and the fifth a line of
/// eight-column counter and intensity fields.
bool looks_like_ill(std::string_view bytes);
/// The one scan: the title from the first line, the grid as stored, the
/// intensities as stored. The file holds no wavelength.
ScanFile read_ill_file(std::string_view bytes);
