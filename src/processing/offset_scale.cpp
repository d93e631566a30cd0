// PROVISIONAL stub, to be implemented.
#include "processing/offset_scale.h"
void add_constant(PatternRecord&, float) {}
void multiply_by_factor(PatternRecord&, float) {}
