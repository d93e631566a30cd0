// A worker: the names it is sent converted one after another, and their
// outcomes passed back. Both go as messages of console_text: a name with the
// number 0, an outcome with its status.
#include "run/name_worker.h"

#include <deque>

#include "input/read_pattern.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "records/units/console_events.h"
#include "records/units/console_text.h"
#include "records/units/failure_report.h"
#include "records/units/run_end.h"
#include "run/command_line.h"
#include "run/name_conversion.h"

namespace {

// Takes the next name sent from `pending`, reading the standard input for
// more as needed; false once the input ends. The outcomes waiting are sent
// before the worker waits for a name.
bool next_name(std::string& pending, std::string& name) {
    std::uint32_t number;  // 0 for every name
    while (!take_message(pending, number, name)) {
        send_passed_on_text();
        char block[4096];
        const long got = platform::read_bytes(platform::console_input(), block, sizeof block);
        if (got <= 0) return false;
        pending.append(block, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace

void serve_names(const std::vector<std::string_view>& options) {
    start_console_event_handling();
    collect_console_text();
    platform::remember_current_directory();
    std::string pending, name;
    std::size_t outcomes_waiting = 0;
    while (next_name(pending, name)) {
        // Each name is taken from the folder the worker started in, as a
        // worker of its own would take it: the last conversion left it in its
        // NAME's folder.
        if (!platform::return_to_remembered_directory())
            report_failure(severity_severe | static_cast<std::uint32_t>(error_file_not_found), input_unit, name);
        std::vector<std::string_view> arguments = options;
        arguments.push_back("--");
        arguments.push_back(name);
        ConversionRequest request;
        std::string problem;
        if (read_command_line(arguments, request, problem) != CommandLineOutcome::convert) refuse_usage(problem);
        if (request.names.size() != 1) refuse_usage("a worker converts exactly one NAME at a time");
        convert_name(request, request.names.front());
        end_piece_of_work();
        if (++outcomes_waiting == outcomes_sent_together) {
            send_passed_on_text();
            outcomes_waiting = 0;
        }
    }
    // Nothing is open; the outcomes not yet sent go before the end.
    send_passed_on_text();
    platform::end_process(0);
}

void add_name(NameWorker& worker, std::string_view name) {
    append_message(worker.to_send, 0, name);
}

bool start_name_worker(NameWorker& worker, const std::vector<std::string_view>* options_here) {
    if (worker.running) return true;
    const auto serve = [options_here] { serve_names(*options_here); };
    const bool started = options_here == nullptr ? platform::start_worker(worker.arguments, worker.process)
                                                 : platform::start_worker_here(worker.arguments, worker.process, serve);
    if (!started) return false;
    worker.running = true;
    worker.received.clear();
    return true;
}

bool send_names(NameWorker& worker) {
    if (worker.to_send.empty()) return true;
    if (!start_name_worker(worker)) {
        worker.to_send.clear();
        return false;
    }
    // A worker that has ended takes nothing; take_outcome finds its end.
    platform::send_to_worker(worker.process, worker.to_send);
    worker.to_send.clear();
    return true;
}

NameOutcome take_outcome(NameWorker& worker) {
    NameOutcome outcome;
    for (;;) {
        if (take_message(worker.received, outcome.status, outcome.output)) {
            // A failure has ended the worker.
            if (outcome.status != 0) end_name_worker(worker);
            return outcome;
        }
        char block[4096];
        const std::size_t got = platform::read_from_worker(worker.process, block, sizeof block);
        if (got == 0) break;
        worker.received.append(block, got);
    }
    // It ended without passing on an outcome (a signal, a failure to start):
    // what it wrote is all there is.
    outcome.output = std::move(worker.received);
    worker.received.clear();
    worker.running = false;
    outcome.status = platform::end_worker(worker.process);
    if (outcome.status == 0) outcome.status = no_outcome;
    return outcome;
}

void end_name_worker(NameWorker& worker) {
    if (!worker.running) return;
    worker.running = false;
    platform::end_worker(worker.process);
}

void feed_worker(NameWorker& worker, const std::function<std::size_t()>& claim,
                 const std::function<std::string_view(std::size_t)>& argument_of,
                 const std::function<void(std::size_t, NameOutcome)>& store) {
    // Names go out in groups, as the outcomes come back in groups, so that
    // the worker is never left without a name to convert.
    constexpr std::size_t names_ahead = 2 * outcomes_sent_together;
    std::deque<std::size_t> sent;  // names sent, in order, whose outcome has not come
    // Sends the names of `sent` from `first` on; when no worker can be
    // started, they have no outcome but that.
    const auto send_from = [&](std::size_t first) {
        for (std::size_t i = first; i < sent.size(); ++i) add_name(worker, argument_of(sent[i]));
        if (send_names(worker)) return;
        for (std::size_t i = first; i < sent.size(); ++i) store(sent[i], {no_outcome, {}});
        sent.resize(first);
    };
    for (;;) {
        if (sent.size() <= names_ahead - outcomes_sent_together) {
            const std::size_t already = sent.size();
            for (std::size_t k; sent.size() < names_ahead && (k = claim()) != no_more_names;) sent.push_back(k);
            send_from(already);
        }
        if (sent.empty()) break;
        const std::size_t k = sent.front();
        sent.pop_front();
        store(k, take_outcome(worker));
        // The names sent after a failure go again, to a new worker.
        if (!worker.running) send_from(0);
    }
    end_name_worker(worker);
}
