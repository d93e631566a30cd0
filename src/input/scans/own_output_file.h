// The .rit, .uxd and .rig files this program writes: the header record
// (start, step and end angle in three fields of eight, a blank, the
// 56-character title), then the values: reals eight to a record (.rit),
// counts eight to a record (.uxd), or counts four to a record with commas
// (.rig).
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the first line is a header record and the second, if any, a
/// record of one of the three value layouts.
bool looks_like_own_output(std::string_view bytes);
/// Reads the one scan of such a file.
ScanFile read_own_output_file(std::string_view bytes);

/// The row of the kind, for detection and --kind powconv.
inline constexpr ScanKind own_output_kind{"powconv", looks_like_own_output, read_own_output_file, false, no_group};
