// GSAS powder data ("GSAS raw" files: .gsa, .gsas, .gda, .xra, .fxye, .raw):
// a title line, then one or more banks, each a BANK line and its data.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the first line after the title (and any comment lines starting
/// with '#', an "Instrument parameter file:" line, and TIME_MAP tables) is a
/// BANK line.
bool looks_like_gsas(std::string_view bytes);
/// Reads every bank of a GSAS file as a scan: CONST (or CONS) banks in the
/// STD, ESD and FXYE layouts, each the points its BANK line counts (records
/// after them are passed over, and the scan says how many); a bank of
/// another binning (RALF, SLOG and TIME_MAP: time of flight) or another
/// layout is refused by itself, naming it.
ScanFile read_gsas_file(std::string_view bytes);

/// The row of the kind, for detection and --kind gsas.
inline constexpr ScanKind gsas_kind{"gsas", looks_like_gsas, read_gsas_file, false, no_group};
