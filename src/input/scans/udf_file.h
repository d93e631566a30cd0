// Philips UDF: keyword records ("SampleIdent,...,/", "DataAngleRange,...,/",
// "ScanStepSize,...,/"), then "RawScan" and the counts up to a closing "/".
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the first line that is not blank is a keyword record ending in
/// ",/" and a line "RawScan" follows.
bool looks_like_udf(std::string_view bytes);
/// Reads the one scan of a UDF file.
ScanFile read_udf_file(std::string_view bytes);

/// The row of the kind, for detection and --kind udf.
inline constexpr ScanKind udf_kind{"udf", looks_like_udf, read_udf_file, false, no_group};
