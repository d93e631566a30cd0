// The dialogue's one pattern record, in static storage. Only the dialogue's
// own code names it; everything else takes a record, or a pattern value, as
// a parameter.
#pragma once

#include "pattern/pattern_record.h"

extern PatternRecord pattern;
