// Reading one pattern from NAME.dat (unit 21) in one of the three input kinds.
#pragma once

#include <cstdint>

#include "pattern/pattern_record.h"

/// The angles of the Daresbury data records of the last pattern read.
extern float daresbury_angles[point_limit];

/// Reads the pattern from unit 21 into the record and closes the unit.
/// Kind 3: XY; 2 and above 3: Siemens; 1, 0 and below: Daresbury.
void read_pattern(PatternRecord& record, std::int32_t kind);
