// PSI's layout of DMC and HRPT powder data (FullProf's instrument code 8): a
// title line; a second line of parameters ("lambda=2.4501, T=..." in the
// files of today, a sample line ending "WL: 1.7013" in older ones); a line
// that begins with the first 2-theta, the step and the last 2-theta; then the
// counts, any number to a line, and as many standard deviations; and in the
// files of today, lines of settings after them ("Filelist='dmc:2022:578'",
// "a4=0.0. 132.0.; Numor=578; Npkt=1057", ...).
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the third line begins with a start-step-end grid and the
/// fourth holds four or more numbers (or all the grid's counts): text
/// columns hold two or three.
bool looks_like_psi(std::string_view bytes);
/// The one scan of a file of the layout, however many counts its lines
/// hold: the title from the first line, the wavelength the first two
/// state (see stated_wavelength.h), the grid as stored, the counts and, where
/// the file has them, their standard deviations as the errors. A line of
/// settings holds a '='; any other line after the numbers is refused.
ScanFile read_psi_file(std::string_view bytes);

/// The row of the kind, for detection and --kind psi.
inline constexpr ScanKind psi_kind{"psi", looks_like_psi, read_psi_file, false, neutron_layouts};
