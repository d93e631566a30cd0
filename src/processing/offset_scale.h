// Adding a constant to every intensity, and multiplying every intensity by a factor.
#pragma once

#include "run/pattern_record.h"

void add_constant(PatternRecord& record, float c);
void multiply_by_factor(PatternRecord& record, float a);
