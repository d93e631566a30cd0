// The ILL's old layout of D1B data (FullProf's instrument code 3): three
// lines of text, the second naming the sample; a line whose columns 1 to 13
// hold the monitor, 24 to 31 the first 2-theta and 77 to 85 the step; a line
// whose first four columns hold the number of points; then the data records,
// ten (counter number, count) fields a line, each field two columns and
// eight (see counter_fields.h), and a line of -1000 (then, in some files,
// one of -10000) after them.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when line 4 holds a start and a step in their columns, line 5 a
/// point count and line 6 a data record.
bool looks_like_d1b(std::string_view bytes);
/// The one scan: the title from the second line, start and step as stored,
/// the counts as stored and the error of each from its counter number. The
/// file holds no wavelength.
ScanFile read_d1b_file(std::string_view bytes);

/// The row of the kind, for detection and --kind d1b.
inline constexpr ScanKind d1b_kind{"d1b", looks_like_d1b, read_d1b_file, false, neutron_layouts};
