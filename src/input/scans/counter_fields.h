// The data records of the ILL's neutron layouts: up to ten fields a line,
// each the number of counters that measured a point (two columns) and the
// count (six columns in the D1A/D2B standard layout, eight in the old D1B
// one). The columns, not blanks, part the fields: a wide count touches its
// counter number. A line of -1000 (and, in some files, one of -10000 after
// it) ends the data.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// The most fields a data record holds.
constexpr std::size_t counter_fields_a_line = 10;

/// The counts and counter numbers of one data record.
struct CounterFields {
    std::size_t size = 0;  // how many fields the line holds, 1 to 10
    float count[counter_fields_a_line] = {};
    int counters[counter_fields_a_line] = {};
};

/// The fields of a line whose counts are `count_width` columns wide; nothing
/// when the line is blank or is not such fields (a field of another shape, a
/// blank field before a filled one, or text beyond the tenth field).
std::optional<CounterFields> read_counter_fields(std::string_view line, std::size_t count_width);

/// True for a line of one whole number of -1000 or less: the end of the data.
bool is_end_mark(std::string_view line);

/// The standard deviation of a count, the mean of what `counters` counters
/// measured, scaled by `scale` (the ratio of the monitor it is normalised to
/// and the monitor counted), as FullProf weighs it: the square root of
/// scale x count / counters. A counter number of 0 counts as one, and a
/// count below 1 as 1, so that no point gets the error 0 (as for the
/// counts of other files).
float counter_count_error(float count, int counters, double scale);
