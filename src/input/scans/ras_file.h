// Rigaku RAS files: text from *RAS_DATA_START to *RAS_DATA_END, one scan per
// *RAS_HEADER_START ... *RAS_INT_END block.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the text (after a UTF-8 byte-order mark) begins with *RAS_DATA_START.
bool looks_like_ras(std::string_view bytes);
/// Every block as a scan: one angle a point, the intensity the counts times
/// the attenuation coefficient. The title is the block's *FILE_SAMPLE.
ScanFile read_ras_file(std::string_view bytes);

/// The row of the kind, for detection and --kind ras.
inline constexpr ScanKind ras_kind{"ras", looks_like_ras, read_ras_file, false, no_group};
