// The pattern header record that begins NAME.rit, NAME.uxd and NAME.rig.
#pragma once

#include "output/layout_limits.h"
#include "pattern/pattern_cells.h"
#include "records/formats/record_text.h"

/// The title in a layout's cells: as many of its first bytes as fit in
/// `width` without cutting a character's UTF-8 sequence, blanks after them.
void title_cells(std::string_view title, char* cells, std::size_t width);

/// The field of each of the record's three angles, F8.3.
inline constexpr HeaderField header_field{8, 3};

/// Writes (3F8.3,1X,56A1): start, step, end angle, a blank and the title, 81 columns.
void write_pattern_header(const PatternPoints& pattern, RecordText& sink);
