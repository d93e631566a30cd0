// Records going out, for the rest of the program.
#include "records/record_output.h"

#include "records/units.h"

void put_record(int unit, std::string_view record, bool line_end) { hand_record_to_unit(unit, record, line_end); }
