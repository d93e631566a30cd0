// The counts of the free-format neutron layouts (FullProf's free format,
// PSI's DMC and HRPT files): after the grid line, the counts of its points,
// any number to a line, separated by blanks, and in many files as many
// standard deviations after them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input/scans/text_lines.h"

/// What the lines of numbers after the grid line hold.
struct FreeCounts {
    std::vector<float> counts;      // one a point of the grid
    std::vector<float> deviations;  // as many, or none where the file gives none
    std::string problem;            // not empty: why the numbers are not those of the grid, in a few words
    bool stopped = false;           // a line that is not numbers ended them: `stop_line`, the last `lines` gave
    std::string_view stop_line;
};

/// Reads the lines of numbers that follow the grid line from `lines`, up to
/// the end or to the first line whose first word is not a number. They must
/// be the counts of the `points` points, or those and as many standard
/// deviations: never fewer, never more. With `nan_filler`, words "nan" after
/// the last deviation on its line fill that line up, as some programs write
/// them, and are no values.
FreeCounts read_free_counts(TextLines& lines, std::size_t points, bool nan_filler);

/// The number of blank-separated words of the line when every one is a
/// number; 0 for any other line.
std::size_t numbers_on_line(std::string_view line);
