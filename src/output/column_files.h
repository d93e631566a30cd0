// NAME.xy and NAME.xye: one record of numbers for each point, with no header.
#pragma once

#include "output/output_format.h"

/// NAME.xy: one record per point, "angle intensity", with no header.
void write_xy_file(const PatternPoints& pattern, RecordText& sink);
/// NAME.xye: one record per point, "angle intensity error", with no header;
/// a pattern that carries no errors shows those of counts.
void write_xye_file(const PatternPoints& pattern, RecordText& sink);

inline constexpr OutputFormatInfo xy_format{.word = "xy", .extension = ".xy", .write = write_xy_file};
inline constexpr OutputFormatInfo xye_format{
    .word = "xye", .extension = ".xye", .needs_errors = true, .write = write_xye_file};
