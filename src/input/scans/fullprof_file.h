// FullProf's free format of powder data (its instrument code 0, also the
// layout of RIET7 and LHPM): a first line of the first 2-theta, the step and
// the last 2-theta, which words may follow (a title, the wavelength); then
// the counts, any number to a line, and in many files as many standard
// deviations after them.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the first line is a start-step-end grid followed by a title
/// (words, the first no number), or a grid alone followed by a line of four
/// or more numbers (or all the grid's counts): text columns hold two or
/// three, and no title after their first row.
bool looks_like_fullprof(std::string_view bytes);
/// The one scan of a file of the layout, however many counts its lines hold:
/// the words after the grid as the title, the wavelength they
/// state (see stated_wavelength.h), the grid as stored, the counts and, where
/// the file has them, their standard deviations as the errors.
ScanFile read_fullprof_file(std::string_view bytes);

/// The row of the kind, for detection and --kind fullprof.
inline constexpr ScanKind fullprof_kind{"fullprof", looks_like_fullprof, read_fullprof_file, false, neutron_layouts};
