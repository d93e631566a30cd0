// Bruker RAW files, versions 1 to 4: binary, little-endian, one scan per
// range.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the bytes begin with the magic of a RAW file of a known version:
/// "RAW " (1), "RAW2" (2), "RAW1.01" (3) or "RAW4.00" (4).
bool looks_like_raw(std::string_view bytes);
/// Every range of the file as a scan: start and step as stored, the 4-byte
/// float of each step as its intensity. A version 4 range whose data are not
/// one 4-byte float a step, or whose scan is not of 2-theta, is refused by
/// name; the other ranges are read still.
ScanFile read_raw_file(std::string_view bytes);

/// The row of the kind, for detection and --kind raw.
inline constexpr ScanKind raw_kind{"raw", looks_like_raw, read_raw_file, false, no_group};
