// Failure reports: a failure of the run reported and the run ended.
#include "records/units/failure_report.h"

#include "records/unit_table/unit_table.h"
#include "records/units/run_end.h"

void report_failure(std::uint32_t status_word, int unit, std::string_view file_name) {
    const EndReport report{status_word, unit, file_name};
    end_run(&report, status_word);
}

void report_unit_failure(int error_number, int unit) {
    report_failure(severity_severe | static_cast<std::uint32_t>(error_number), unit, unit_file_name(unit));
}
