// The end of a run that does not end by returning: after a failure, on a
// console control event, or at the plain stop of a normal run.
#pragma once

#include <cstdint>
#include <string_view>

/// The report a run ends with: the status word, the unit and the file name
/// (or the event's name) of its report line.
struct EndReport {
    std::uint32_t status_word;
    int unit;
    std::string_view file_name;
};

/// Ends the run, always the same way: holds the unit table, writes the
/// report (when there is one), closes every unit and ends the process with
/// `exit_status`. A close that fails when there is no report yet is reported
/// instead, and its status word ends the process.
[[noreturn]] void end_run(const EndReport* report, std::uint32_t exit_status);

/// Closes every unit and ends the process with status 0, writing nothing;
/// a close that fails ends the run with its failure report instead.
[[noreturn]] void stop_run();
