// The command-line mode: every NAME converted without a dialogue.
//
// A failure ends the process it happens in, so the names are converted in
// workers, processes of their own (this program again, with the same
// options), each converting one name after another: a name that fails ends
// its worker and takes nothing of the other names with it. What each name
// wrote is passed on whole, in the order of the names, so the result is the
// same whatever the number of workers.
#include "run/many_names.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "records/units/console_events.h"
#include "records/units/record_output.h"
#include "records/units/run_end.h"
#include "records/units/units.h"
#include "run/command_line.h"
#include "run/name_conversion.h"
#include "run/name_worker.h"

namespace {

struct NameResult {
    std::uint32_t status = 0;
    std::string output;  // the worker's line, or its failure report
    bool done = false;
};

std::string_view version_text() { return "powconv " POWCONV_VERSION "\n"; }

}  // namespace

void run_command_line(const std::vector<std::string_view>& arguments) {
    ConversionRequest request;
    std::string problem;
    switch (read_command_line(arguments, request, problem)) {
        case CommandLineOutcome::usage_error: refuse_usage(problem);
        case CommandLineOutcome::help:
            put_record(console_output_unit, text_lines(help_text()), false);
            platform::end_process(0);
        case CommandLineOutcome::version:
            put_record(console_output_unit, text_lines(version_text()), false);
            platform::end_process(0);
        case CommandLineOutcome::convert: break;
    }
    std::vector<std::string_view> options;
    for (const std::string& option : request.option_arguments) options.push_back(option);
    if (request.worker) {
        if (!request.names.empty()) refuse_usage("a worker is sent its names, and takes none on its command line");
        serve_names(options);
    }
    // A single NAME has no other to protect from its failure: it is converted
    // in this process, as a worker would convert it, without starting one.
    if (request.names.size() == 1) {
        convert_name(request, request.names.front());
        stop_run();
    }

    // The workers start first, while this process runs a single thread, so
    // that each can be a copy of it; they start while the names are looked over.
    const std::size_t count = request.names.size();
    const std::size_t jobs =
        std::min({count, static_cast<std::size_t>(request.jobs > 0 ? request.jobs : platform::processor_count()),
                  static_cast<std::size_t>(platform::most_workers_at_once())});
    std::vector<std::string> worker_arguments{"--worker"};
    worker_arguments.insert(worker_arguments.end(), request.option_arguments.begin(), request.option_arguments.end());
    std::vector<NameWorker> workers(jobs);
    for (NameWorker& worker : workers) {
        worker.arguments = worker_arguments;
        start_name_worker(worker, &options);
    }
    start_console_event_handling();
    std::vector<std::size_t> first_mention(count);  // of each name's file
    std::vector<NameResult> results(count);
    std::mutex results_lock;
    std::condition_variable result_ready;
    // The name whose result the main thread waits for: it is woken for that
    // one alone, not for every name converted meanwhile.
    std::size_t awaited = count;
    std::atomic<std::size_t> next_name{0};
    std::latch names_ready{1};

    // Each thread keeps a worker, which converts one name after another; a
    // name that fails ends its worker, and the thread starts another.
    auto convert_names = [&](NameWorker& worker) {
        names_ready.wait();
        const auto claim = [&] {
            std::size_t k = next_name++;
            while (k < count && first_mention[k] != k) k = next_name++;
            return k < count ? k : no_more_names;
        };
        const auto argument_of = [&](std::size_t k) { return std::string_view(request.names[k].argument); };
        const auto store = [&](std::size_t k, NameOutcome outcome) {
            std::lock_guard<std::mutex> hold(results_lock);
            results[k] = {outcome.status, std::move(outcome.output), true};
            if (k == awaited) result_ready.notify_one();
        };
        feed_worker(worker, claim, argument_of, store);
    };

    std::vector<std::thread> threads;
    for (NameWorker& worker : workers) threads.emplace_back(convert_names, std::ref(worker));
    // A NAME given twice (in any spelling) is converted once: two workers
    // writing the same files at once would spoil them. Its later mentions
    // pass on the first one's result. A folder of scans may hold thousands
    // of names: each is looked up once.
    std::unordered_map<std::string, std::size_t> first_of_full_name;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string file = input_file_of(request.names[k].name);
        std::string full;
        if (!platform::full_path(file, full)) full = file;
        first_mention[k] = first_of_full_name.try_emplace(std::move(full), k).first->second;
    }
    names_ready.count_down();

    // The lines of names converted are passed on together as far as they are
    // ready, in one write; the output of a failure goes to the error stream,
    // after every line before it.
    std::uint32_t first_failure = 0;
    std::string lines;
    for (std::size_t k = 0; k < count; ++k) {
        NameResult result;
        {
            std::unique_lock<std::mutex> hold(results_lock);
            const std::size_t first = first_mention[k];
            if (!results[first].done && !lines.empty()) {
                hold.unlock();
                put_record(console_output_unit, lines, false);
                lines.clear();
                hold.lock();
            }
            awaited = first;
            result_ready.wait(hold, [&] { return results[first].done; });
            result = results[first];
        }
        if (result.status == 0) {
            lines += result.output;
        } else {
            if (!lines.empty()) put_record(console_output_unit, lines, false);
            lines.clear();
            platform::write_error_text(result.output);
            if (first_failure == 0) first_failure = result.status;
        }
    }
    if (!lines.empty()) put_record(console_output_unit, lines, false);
    for (std::thread& thread : threads) thread.join();
    platform::end_process(first_failure);
}
