// The four output files, each written to the unit that file preparation connected.
#pragma once

#include "run/pattern_record.h"

inline constexpr int rit_unit = 20;
inline constexpr int uxd_unit = 19;
inline constexpr int rig_unit = 22;
inline constexpr int udf_unit = 23;

void write_rit_header(const PatternRecord& record);
void write_rit_intensities(const PatternRecord& record);
void write_uxd_file(const PatternRecord& record);
void write_rig_file(const PatternRecord& record);
void write_udf_file(const PatternRecord& record);
