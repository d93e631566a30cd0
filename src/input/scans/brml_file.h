// Bruker BRML files: a zip archive whose Experiment*/RawData*.xml members
// hold the scans.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the bytes are a zip archive with a member Experiment*/RawData*.xml.
bool looks_like_brml(std::string_view bytes);
/// Every data route of every RawData member (in the numbers' order) as a
/// scan: the 2-theta column of each <Datum> row (the axis <ScanAxisInfo>
/// names TwoTheta) as its angle, the row's counts as its intensity. The title
/// is the sample name of the archive's DataContainer.xml, else empty.
ScanFile read_brml_file(std::string_view bytes);

/// The row of the kind, for detection and --kind brml.
inline constexpr ScanKind brml_kind{"brml", looks_like_brml, read_brml_file, false, no_group};
