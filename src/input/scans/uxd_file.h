// Bruker/Siemens UXD text: keyword lines (_START=..., _STEPSIZE=...), ";"
// comments, and the data of one or more ranges.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the first line that is neither blank nor a comment is a keyword
/// line (an underscore and a capital letter).
bool looks_like_uxd(std::string_view bytes);
/// Reads every range of a UXD file, in the file's order.
ScanFile read_uxd_file(std::string_view bytes);

/// The row of the kind, for detection and --kind uxd.
inline constexpr ScanKind uxd_kind{"uxd", looks_like_uxd, read_uxd_file, false, no_group};
