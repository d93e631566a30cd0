// Failure reports: a failure of the run reported and the run ended.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/errors/runtime_errors.h"
#include "records/units/report_line.h"

/// Writes the failure report for the status word, unit and file name to the
/// error stream, closes every unit and ends the process with the status word.
[[noreturn]] void report_failure(std::uint32_t status_word, int unit, std::string_view file_name);
/// A severe failure on a unit, naming the unit's file.
[[noreturn]] void report_unit_failure(int error_number, int unit);
