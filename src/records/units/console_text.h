// Text for the console: the lines a conversion writes to the output and
// error streams, written at once, or collected in a worker to be passed on
// whole with the outcome of the piece of work they belong to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Writes the text to the console's output as one record of the console
/// output unit (a write that fails ends the run with its report); collected instead in a worker.
void put_console_output(std::string_view text);
/// Writes the text to the console's error stream; collected instead in a worker.
void put_error_text(std::string_view text);

/// From now on the text of both streams is collected, in the order written,
/// until it is passed on.
void collect_console_text();
/// In a worker: hands what was collected since the last time to the console
/// output as one message, "STATUS LENGTH", a line feed, and LENGTH bytes of
/// text, STATUS being the outcome of the piece of work in decimal. Elsewhere
/// nothing happens.
void pass_on_collected_text(std::uint32_t status);

/// A message of pass_on_collected_text taken from the front of `received`
/// and removed from it; false, leaving `received` as it is, while the message
/// has not arrived whole.
bool take_passed_on_text(std::string& received, std::uint32_t& status, std::string& text);
