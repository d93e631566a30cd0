#include "pattern/pattern_record.h"

PatternRecord pattern;
