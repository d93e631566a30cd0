// Failure reports: the line naming the failure, the call-stack listing, and
// the end of the run that follows them.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/runtime_errors.h"

/// Writes the failure report for the status word, unit and file name to the
/// error stream, closes every unit and ends the process with the status word.
[[noreturn]] void report_failure(std::uint32_t status_word, int unit, std::string_view file_name);
/// A severe failure on a unit, naming the unit's file.
[[noreturn]] void report_unit_failure(int error_number, int unit);
/// Writes only the report line: tag, severity, number and message text.
void write_report_line(std::uint32_t status_word, int unit, std::string_view file_name);
/// Leaves the call-stack listing out of every later report, for runs whose
/// reports a person reads among others.
void leave_out_call_stack_listing();
