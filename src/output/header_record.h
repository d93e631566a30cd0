// The pattern header record that begins NAME.rit, NAME.uxd and NAME.rig.
#pragma once

#include "pattern/pattern_record.h"

/// Writes (3F8.3,1X,56A1): start, step, end angle, a blank and the title, 81 columns.
void write_pattern_header(int unit, const PatternRecord& record);
