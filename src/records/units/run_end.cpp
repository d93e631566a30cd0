// The end of a run that does not end by returning: after a failure, on a
// console control event, or at the plain stop of a normal run.
#include "records/units/run_end.h"

#include "platform/process.h"
#include "records/errors/runtime_errors.h"
#include "records/unit_table/unit_table.h"
#include "records/units/report_line.h"
#include "records/units/temporary_files.h"

void end_run(const EndReport* report, std::uint32_t exit_status) {
    // Holding the unit table keeps every other thread from starting another
    // read or write; a unit busy at this moment is left as it is.
    hold_units_for_end();
    if (report != nullptr) write_failure_report(report->status_word, report->unit, report->file_name);
    // A run that already ends with a report keeps its status whatever a close
    // does. At the plain stop, a close that fails may have lost records the
    // system had not yet written: that run did not end well, and says so.
    int failed_unit = 0;
    if (!close_all_units(failed_unit) && report == nullptr) {
        exit_status = severity_severe | error_close;
        write_failure_report(exit_status, failed_unit, unknown_file_name);
    }
    // Files written under temporary names that were not put in place belong
    // to a conversion that did not finish: they go, and what they were to
    // replace stays as it was.
    remove_temporary_files();
    platform::end_process(exit_status);
}

void stop_run() { end_run(nullptr, 0); }
