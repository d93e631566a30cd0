// PROVISIONAL minimal failure reports; replaced by the full implementation.
#include "records/failure.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "records/units.h"

void stop_run() {
    close_all_units();
    std::_Exit(0);
}

void report_failure(std::uint32_t status_word, int unit, std::string_view file_name) {
    std::fprintf(stderr, "powconv: severe (%u): unit %d, file %.*s\r\n", status_word & 0xFFFFu, unit,
                 static_cast<int>(file_name.size()), file_name.data());
    close_all_units();
    std::_Exit(static_cast<int>(status_word & 0xFFu));
}

void report_unit_failure(int error_number, int unit) {
    report_failure(severity_severe | static_cast<std::uint32_t>(error_number), unit, unit_file_name(unit));
}

void start_console_event_handling() {}
