// The end of the run: the plain stop, failure reports and console control events.
#pragma once

#include <cstdint>
#include <string_view>

// Run-time error numbers.
enum RuntimeError : int {
    error_permission_denied = 9,
    error_file_exists = 10,
    error_record_too_long = 22,
    error_end_of_file = 24,
    error_close = 28,
    error_file_not_found = 29,
    error_open_failure = 30,
    error_write = 38,
    error_read = 39,
    error_no_device = 42,
    error_file_name = 43,
    error_open_close_parameters = 46,
    error_syntax = 59,
    error_input_conversion = 64,
    error_point_limit = 100,
    error_console_event = 200,
};

inline constexpr std::uint32_t severity_severe = 0xC0000000u;
inline constexpr std::uint32_t severity_error = 0x80000000u;

/// Closes every unit and ends the process with status 0, writing nothing.
[[noreturn]] void stop_run();
/// Writes the failure report for the status word, unit and file name to standard error,
/// closes every unit and ends the process.
[[noreturn]] void report_failure(std::uint32_t status_word, int unit, std::string_view file_name);
/// A severe failure on a unit, naming the unit's file.
[[noreturn]] void report_unit_failure(int error_number, int unit);
/// Starts the thread that takes console control events (SIGINT, SIGQUIT, SIGHUP).
void start_console_event_handling();
