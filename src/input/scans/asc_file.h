// Rigaku ASC text (.asc, and its .txt twin): "*KEY = value" lines and, in
// each *BEGIN ... *END group, a scan's intensities in rows separated by
// commas.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the first line that is not blank is a "*KEY = value" line and a
/// *BEGIN line follows.
bool looks_like_asc(std::string_view bytes);
/// Every *BEGIN ... *END group as a scan: start, stop and step as stored
/// (*START, *STOP, *STEP, *COUNT points), the intensities as stored. A group
/// whose *SCAN_AXIS is not 2-theta is refused by itself, naming the axis.
ScanFile read_asc_file(std::string_view bytes);

/// The row of the kind, for detection and --kind asc.
inline constexpr ScanKind asc_kind{"asc", looks_like_asc, read_asc_file, false, no_group};
