// The output files, each written to the unit that file preparation connected:
// the four of the dialogue, and the plain columns .xy and .xye.
#pragma once

#include "pattern/pattern_record.h"

inline constexpr int rit_unit = 20;
inline constexpr int uxd_unit = 19;
inline constexpr int rig_unit = 22;
inline constexpr int udf_unit = 23;
inline constexpr int xy_unit = 24;
inline constexpr int xye_unit = 25;

/// NAME.rit, first part: the pattern header record.
void write_rit_header(const PatternRecord& record);
/// NAME.rit, second part: the intensities, eight to a record (8(F7.0,1X)).
void write_rit_intensities(const PatternRecord& record);
/// NAME.uxd: the pattern header record, then the counts eight to a record (I9,7I10).
void write_uxd_file(const PatternRecord& record);
/// NAME.rig: the pattern header record, then the counts four to a free-format record.
void write_rig_file(const PatternRecord& record);
/// NAME.udf: the keyword records, "RawScan", the counts eight to a record, and "/".
void write_udf_file(const PatternRecord& record);
/// NAME.xy: one record per point, "angle intensity", with no header.
void write_xy_file(const PatternRecord& record);
/// NAME.xye: one record per point, "angle intensity error", with no header;
/// the record must carry errors.
void write_xye_file(const PatternRecord& record);
