// PROVISIONAL stub, to be implemented.
#include "output/header_record.h"
void write_pattern_header(int, const PatternRecord&) {}
