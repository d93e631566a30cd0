#include "run/pattern_record.h"

PatternRecord pattern;
