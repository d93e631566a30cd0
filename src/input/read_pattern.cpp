// PROVISIONAL stub, to be implemented.
#include "input/read_pattern.h"
float angle_table[point_limit];
void read_pattern(PatternRecord&, std::int32_t) {}
