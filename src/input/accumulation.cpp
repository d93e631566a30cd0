// PROVISIONAL stub, to be implemented.
#include "input/accumulation.h"
float accumulated[point_limit];
float weight_c1 = 1.0f, weight_c2 = 1.0f, weight_c3 = 1.0f;
void combine_pattern(const PatternRecord&) {}
void take_accumulated_pattern(PatternRecord&) {}
