// The plain stop at the end of a normal run.
#include "records/stop.h"

#include "platform/process.h"
#include "records/failure_report.h"
#include "records/units.h"

void stop_run() {
    hold_units_for_end();
    // A close that fails may have lost records the system had not yet written:
    // that run did not end well, and says so.
    int failed_unit = 0;
    if (!close_all_units(failed_unit))
        report_failure(severity_severe | error_close, failed_unit, unknown_file_name);
    platform::end_process(0);
}
