// Running this same program again as a worker, to let a piece of work fail on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

/// The number of processors the program may run on; at least 1.
int processor_count();

/// The most workers the system runs well at once. Under wine (where the
/// Windows program is tested) two workers of one process now and then
/// never end, rarely but with no way out; one at a time never showed it.
/// Windows takes one until that is understood; elsewhere there is no limit.
int most_workers_at_once();

/// A copy of this program started to take pieces of work one after another:
/// what it is sent arrives on its standard input, and what it writes to its
/// standard output and error comes back through one pipe, in the order written.
struct Worker {
    std::intptr_t process = 0;         // the process: its number, or its handle
    FileHandle to_worker = no_handle;  // its standard input
    FileHandle from_worker = no_handle;  // its standard output and error
};

/// Starts this same program with `arguments` (after its name) as `worker`;
/// false when the system could not start it.
bool start_worker(std::span<const std::string> arguments, Worker& worker);
/// Starts a worker as start_worker does, but where the system can copy a
/// process, as a copy of this one that calls `serve` in place of starting the
/// program again: the program's start, a good part of a short run, is saved.
/// Only while this process runs a single thread: in a copy made while
/// another runs, a lock that thread held would stay held for ever. `serve`
/// never returns.
bool start_worker_here(std::span<const std::string> arguments, Worker& worker, const std::function<void()>& serve);
/// Sends the bytes to the worker's standard input; false when it takes them
/// no more (it has ended).
bool send_to_worker(const Worker& worker, std::string_view bytes);
/// Reads what the worker wrote, up to `size` bytes: the count, or 0 once it
/// has ended and everything it wrote was read.
std::size_t read_from_worker(const Worker& worker, char* buffer, std::size_t size);
/// Closes the worker's standard input, which tells it that no more work
/// comes, and waits for it to end: its exit status. A worker that a signal
/// ended counts as failed (a status that is not 0).
std::uint32_t end_worker(Worker& worker);

}  // namespace platform
