// PROVISIONAL stub, to be implemented.
#include "output/writers.h"
void write_rit_header(const PatternRecord&) {}
void write_rit_intensities(const PatternRecord&) {}
void write_uxd_file(const PatternRecord&) {}
void write_rig_file(const PatternRecord&) {}
void write_udf_file(const PatternRecord&) {}
