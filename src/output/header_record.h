// The pattern header record that begins NAME.rit, NAME.uxd and NAME.rig.
#pragma once

#include "pattern/pattern_cells.h"
#include "records/units/record_output.h"

/// The title in a layout's cells: its first `width` characters, blanks after it.
void title_cells(std::string_view title, char* cells, std::size_t width);

/// Writes (3F8.3,1X,56A1): start, step, end angle, a blank and the title, 81 columns.
void write_pattern_header(const PatternPoints& pattern, RecordSink sink);
