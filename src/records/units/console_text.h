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
/// In a worker: makes what was collected since the last time a message for
/// the process that started it (see append_message), its number the outcome
/// of the piece of work. The message waits, with those before it, for
/// send_passed_on_text; a status that is not 0 sends them at once. Elsewhere
/// nothing happens.
void pass_on_collected_text(std::uint32_t status);
/// In a worker: writes the messages waiting to the console output, in one write.
void send_passed_on_text();

/// Adds a message to `out`: `number` and the length of `text` in decimal,
/// with a blank between them and a line feed after them, then `text`. A
/// worker and the process that started it talk in these messages, both ways.
void append_message(std::string& out, std::uint32_t number, std::string_view text);
/// The first message of `received`, taken from it; false, leaving `received`
/// as it is, while the message has not arrived whole.
bool take_message(std::string& received, std::uint32_t& number, std::string& text);
