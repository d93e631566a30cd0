// PROVISIONAL stub, to be implemented.
#include "run/conversion.h"
#include "records/failure.h"
void run_conversion() { stop_run(); }
