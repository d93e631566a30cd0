// PROVISIONAL stub, to be implemented.
#include "processing/regrid.h"
void regrid_to_step(PatternRecord&, float) {}
