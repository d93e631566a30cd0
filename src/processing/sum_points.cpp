// PROVISIONAL stub, to be implemented.
#include "processing/sum_points.h"
void sum_points(PatternRecord&, std::int32_t) {}
