// Text columns: angle, intensity and an optional error on each data line
// (.xy, .xye, .csv, .txt, .dat as many programs write them).
#pragma once

#include <string_view>

#include "input/scans/scan.h"

/// True when the bytes are text whose data lines hold two or three numbers.
bool looks_like_columns(std::string_view bytes);
/// Reads the one scan of a columns file: an angle per point. A header line
/// of a single number marks the file as ambiguous.
ScanFile read_columns_file(std::string_view bytes);
