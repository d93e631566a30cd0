// Putting a scan on an even grid of start and step, and from there on the
// pattern record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/scans/scan.h"
#include "pattern/pattern_record.h"

/// What settling a scan's grid came to.
enum class GridOutcome {
    even,       // start and step as stored, or angles on a straight grid
    regridded,  // uneven angles interpolated onto the grid of the new step
    uneven,     // uneven angles and no new step: `why` says where
};

/// Gives a scan with an angle per point a start (its first angle) and a step
/// ((last - first) / (N - 1)) when every angle lies within a tenth of a step
/// of that grid. Angles further off are interpolated linearly, at their true
/// angles, onto the grid of `new_step` from the first angle to the last, when
/// a new step is given; else the scan stays as it is and `why` says which
/// angle is off.
GridOutcome settle_grid(Scan& scan, std::optional<float> new_step, std::string& why);

/// Puts a settled scan on the record: start and step rounded to single
/// precision, the end angle added up from them one step at a time in double,
/// N, the intensities and their counts, and the title (the scan's own, else
/// `fallback_title`) cut or padded with blanks to 56 characters. The scan
/// holds at most point_limit intensities.
void put_scan_on_record(const Scan& scan, std::string_view fallback_title, PatternRecord& record);
