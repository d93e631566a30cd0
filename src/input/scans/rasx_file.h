// Rigaku RASX files: a zip archive whose Data*/Profile*.txt members hold the
// scans.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the bytes are a zip archive with a member Data*/Profile*.txt.
bool looks_like_rasx(std::string_view bytes);
/// Every Data*/Profile*.txt member (in the numbers' order) as a scan: rows of
/// 2-theta, counts and attenuation coefficient, the intensity the counts
/// times the coefficient. The title is the <SampleName> of the measurement
/// conditions beside the profile, else empty.
ScanFile read_rasx_file(std::string_view bytes);

/// The row of the kind, for detection and --kind rasx.
inline constexpr ScanKind rasx_kind{"rasx", looks_like_rasx, read_rasx_file, false, no_group};
