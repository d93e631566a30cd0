// The ILL's standard layout of powder data (D1A and D2B, and 3T2 at the LLB;
// FullProf's instrument code 6): a title line; a line whose columns 17 to 24
// hold the step; a line of the first 2-theta; a line of monitors (columns 1
// to 8 the monitor the counts are normalised to, 9 to 16 the one counted,
// where given); then the data records, ten (counter number, count) fields a
// line, each field two columns and six (see counter_fields.h), ended by a
// line of -1000. The file says no last angle: the counts say how many points
// there are.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when line 2 holds a step in columns 17 to 24, line 3 a single
/// number, line 4 a monitor and line 5 a data record.
bool looks_like_ill(std::string_view bytes);
/// The one scan: the title from the first line, start and step as stored,
/// the counts as stored and the error of each from its counter number and
/// the monitors. The file holds no wavelength.
ScanFile read_ill_file(std::string_view bytes);

/// The row of the kind, for detection and --kind ill.
inline constexpr ScanKind ill_kind{"ill", looks_like_ill, read_ill_file, false, neutron_layouts};
