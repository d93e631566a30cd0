// A worker: this program started by the command-line mode to convert the
// names it is sent, one after another, in a process apart from the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_process.h"

/// Converts every NAME it is sent on its standard input, each as the command
/// line `options -- NAME` would convert it, and passes on what each wrote
/// with its outcome; ends with 0 when no more names come. A failure ends the
/// worker as it ends a run, its outcome passed on first.
[[noreturn]] void serve_names(const std::vector<std::string_view>& options);

/// What a worker made of a NAME: the status it ended with (0: converted) and
/// what it wrote to the console meanwhile.
struct NameOutcome {
    std::uint32_t status = 0;
    std::string output;
};

/// The outcomes a worker gathers before it sends them in one write, unless it
/// has no name left to convert first; a failure's goes at once, with those before it.
inline constexpr std::size_t outcomes_sent_together = 4;

/// A worker kept for one name after another, started when needed.
struct NameWorker {
    std::vector<std::string> arguments;  // how it is started
    platform::Worker process;
    bool running = false;
    std::string received;  // what it wrote and was not yet taken
    std::string to_send;   // names added and not yet sent
};

/// Starts the worker when it is not running; false when it cannot be started.
/// With `options_here`, it is a copy of this process that serves the names
/// with those options, where the system allows it (see
/// platform::start_worker_here: only while this process runs a single thread).
bool start_name_worker(NameWorker& worker, const std::vector<std::string_view>* options_here = nullptr);
/// Adds `name` (the argument as given) to the names to send the worker, to
/// convert after those sent before.
void add_name(NameWorker& worker, std::string_view name);
/// Sends the names added, in one write, starting the worker first when it
/// is not running; false, with the names dropped, when it cannot be started.
bool send_names(NameWorker& worker);
/// Waits for the outcome of the first name sent and not yet answered. A
/// failure ends the worker: the names sent after it are not converted, and
/// must be sent again, to a new worker.
NameOutcome take_outcome(NameWorker& worker);
/// Ends the worker, telling it that no more names come.
void end_name_worker(NameWorker& worker);

/// What `claim` gives when no name is left.
inline constexpr std::size_t no_more_names = static_cast<std::size_t>(-1);

/// Has the worker convert names until none is left, then ends it: `claim`
/// gives the number of the next name (or no_more_names), `argument_of` its
/// argument as given, and `store` takes each name's outcome. A name that
/// fails ends the worker, and the names sent after it go to a new one.
void feed_worker(NameWorker& worker, const std::function<std::size_t()>& claim,
                 const std::function<std::string_view(std::size_t)>& argument_of,
                 const std::function<void(std::size_t, NameOutcome)>& store);

/// The outcome of a name whose worker could not be started, or ended without
/// passing on an outcome and without a status of failure.
inline constexpr std::uint32_t no_outcome = 127;
