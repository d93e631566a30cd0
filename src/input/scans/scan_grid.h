// Putting a scan on an even grid of start and step, and from there into a
// pattern value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/scans/scan.h"
#include "pattern/pattern.h"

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
/// angle is off. Interpolation stops once it has made more than
/// `point_limit` points, which the caller refuses.
GridOutcome settle_grid(Scan& scan, std::optional<float> new_step, std::size_t point_limit, std::string& why);

/// A settled scan as a pattern value, its arrays taken over: start and step
/// rounded to single precision, the end angle added up from them, the
/// intensities and their counts, the title (the scan's own, else
/// `fallback_title`), and, `with_errors`, each point's error (the file's,
/// else that of a count).
Pattern pattern_from_scan(Scan&& scan, std::string_view fallback_title, bool with_errors);
