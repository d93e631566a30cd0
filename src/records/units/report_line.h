// The text of a failure report: the report line naming the failure and the
// call-stack listing after it, written to the error stream.
#pragma once

#include <cstdint>
#include <string_view>

/// Writes only the report line: tag, severity, number and message text.
void write_report_line(std::uint32_t status_word, int unit, std::string_view file_name);
/// Writes the report line and, for a severe failure, the call-stack listing.
void write_failure_report(std::uint32_t status_word, int unit, std::string_view file_name);
