// PANalytical XRDML files: XML whose root is <xrdMeasurements>, one scan per
// <scan> element.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the bytes are an XML document whose root element is
/// <xrdMeasurements>.
bool looks_like_xrdml(std::string_view bytes);
/// Every <scan>'s <dataPoints>: the 2-theta axis from its start and end
/// positions (step = (end - start) / (N - 1)) or from its list of positions
/// (one angle a point), and the intensities of <intensities> or <counts> as
/// stored. The title is the sample's name, else its id.
ScanFile read_xrdml_file(std::string_view bytes);

/// The row of the kind, for detection and --kind xrdml.
inline constexpr ScanKind xrdml_kind{"xrdml", looks_like_xrdml, read_xrdml_file, false, no_group};
