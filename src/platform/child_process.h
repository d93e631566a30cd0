// Running this same program again, to let a piece of work fail on its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

/// The number of processors the program may run on; at least 1.
int processor_count();

/// Runs this same program again with `arguments` (after its name), its
/// standard input empty, and waits for it to end: its exit status, with all
/// it wrote to its standard output and error, in the order written, in
/// `output`. A program the system could not start, or that a signal ended,
/// counts as failed (a status that is not 0).
std::uint32_t run_this_program(std::span<const std::string> arguments, std::string& output);

}  // namespace platform
