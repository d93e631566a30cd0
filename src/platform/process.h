// The process: its preparation, its end and the console control events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Sets up the process once: a write to a closed pipe or past the file-size
/// limit becomes a failed write instead of an end by the system, and the
/// call-stack walker is loaded before it may be needed in a failure.
void prepare_process();

/// Ends the process at once, running no static destructors. `status` is the
/// 32-bit status word or a small number; where the system keeps fewer bits,
/// the run-time error number in its low 16 bits is what the process ends with.
[[noreturn]] void end_process(std::uint32_t status);

/// The number of processors the program may run on; at least 1.
int processor_count();

/// The program's command line, its own name first, each argument in UTF-8.
/// `argc` and `argv` are those main was given; where the system passes the
/// arguments as bytes they are returned as they are. Windows keeps the
/// command line in UTF-16 and gives main the arguments in the ANSI code page,
/// which holds only some characters: there they are taken from the system's
/// own command line instead.
std::vector<std::string> command_line_arguments(int argc, char** argv);

/// The system's number of this process, unique among the processes running.
std::uint32_t process_number();

/// The console control events.
enum class ConsoleEvent : int { control_c = 0, control_break = 1, window_close = 2 };

/// The status a process ends with when control-C stops it, the one the system
/// itself gives a program it ends that way.
std::uint32_t control_c_status();

/// Arranges that the console control events call `on_event` on a thread of
/// their own. False when that thread cannot be had; the events then keep the
/// system's own handling, and end the process without the program's word.
bool start_event_thread(void (*on_event)(ConsoleEvent event));

}  // namespace platform
