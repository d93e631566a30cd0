// The process: its preparation, its end and the console control events.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// Sets up the process once: a write to a closed pipe or past the file-size
/// limit becomes a failed write instead of an end by the system, and the
/// call-stack walker is loaded before it may be needed in a failure.
void prepare_process();

/// Ends the process at once, running no static destructors. `status` is the
/// 32-bit status word or a small number; where the system keeps fewer bits,
/// the run-time error number in its low 16 bits is what the process ends with.
[[noreturn]] void end_process(std::uint32_t status);

/// The console control events.
enum class ConsoleEvent : int { control_c = 0, control_break = 1, window_close = 2 };

/// The status a process ends with when control-C stops it, the one the system
/// itself gives a program it ends that way.
std::uint32_t control_c_status();

/// Arranges that the console control events call `on_event` on a thread of
/// their own. False when that thread cannot be had; the events then keep the
/// system's own handling, and end the process without the program's word.
bool start_event_thread(void (*on_event)(ConsoleEvent event));

/// The number of processors the program may run on; at least 1.
int processor_count();

/// Makes `path` the current directory; false when the system refuses.
bool change_directory(std::string_view path);

/// Runs this same program again with `arguments` (after its name), its
/// standard input empty, and waits for it to end: its exit status, with all
/// it wrote to its standard output and error, in the order written, in
/// `output`. A program the system could not start, or that a signal ended,
/// counts as failed (a status that is not 0).
std::uint32_t run_this_program(std::span<const std::string> arguments, std::string& output);

}  // namespace platform
