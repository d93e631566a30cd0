#include "pattern/dialogue_record.h"

PatternRecord pattern;
