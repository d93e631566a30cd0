// The command-line mode: every NAME converted without a dialogue, several at
// once on threads of this process. A failure of one NAME comes back as a
// value and takes nothing of the others with it; what each NAME wrote is
// passed on in the order of the names, so the result is the same whatever
// the number of threads.
//
// The threads wait for each other only through a mutex and a condition
// variable with a predicate, never through std::latch, std::barrier,
// std::counting_semaphore or std::atomic::wait: libstdc++ as built for
// mingw-w64 (no futex there) can lose a wake-up in those, which hung runs
// of the Windows program.
#include "run/batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "input/scans/scan_refusal.h"
#include "platform/file_keys.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "records/units/console_events.h"
#include "run/command_line.h"
#include "run/contact_sheet.h"
#include "run/name_conversion.h"
#include "run/name_info.h"
#include "run/output_plan.h"
#include "run/progress_line.h"
#include "run/run_count.h"
#include "run/shown_name.h"

namespace {

std::string_view version_text() { return "powconv " POWCONV_VERSION "\n"; }

// False when standard output did not take the text.
bool write_output_text(std::string_view text) {
    return text.empty() || platform::write_record_bytes(platform::console_output(), text, false);
}

[[noreturn]] void end_with_usage_error(const std::string& problem) {
    platform::write_error_text(text_lines("powconv: " + problem + "; 'powconv --help' shows the usage\n"));
    platform::end_process(usage_error_status);
}

// The output folder of -d, made where it is missing; ends the run, having
// converted nothing, when it cannot be had.
void prepare_output_folder(const std::string& folder) {
    bool made = false;
    const platform::Refusal refusal = platform::make_folders(folder, made);
    if (refusal == platform::Refusal::none) return;
    const bool is_file = platform::file_kind(folder) != platform::FileKind::missing;
    const std::string why = is_file ? "a file of that name is in the way"
                            : refusal == platform::Refusal::access_denied    ? "no permission to make it"
                            : refusal == platform::Refusal::read_only_medium ? "it would be on a read-only file system"
                                                                              : "the system would not make it";
    platform::write_error_text(
        text_lines("powconv: " + shown_name(folder) + ": cannot be the output folder: " + why + "; nothing was converted\n"));
    platform::end_process(severity_severe | static_cast<std::uint32_t>(is_file ? error_permission_denied
                                                                               : open_error_number(refusal)));
}

// The plan of every NAME: a NAME whose file an earlier one names too, in
// any spelling, is converted once, and its line repeated.
std::vector<NamePlan> plan_names(const ConversionRequest& request, std::vector<std::size_t>& first_mention) {
    std::vector<NamePlan> plans;
    std::unordered_map<std::string, std::size_t> first_of_input;
    platform::FileKeys keys;
    for (std::size_t k = 0; k < request.names.size(); ++k) {
        plans.push_back(plan_name(request.names[k], request.output_dir));
        const NamePlan& plan = plans.back();
        if (request.names.size() == 1) {
            first_mention.push_back(0);
            break;
        }
        first_mention.push_back(
            first_of_input.try_emplace(keys.key(plan.input_state, plan.input), k).first->second);
    }
    return plans;
}

// Every output of the run claimed before any is written, NAME by NAME in
// their order: a NAME one of whose outputs would be a file the run reads
// (its own, another NAME's, an --add file, an instrument parameter file read
// beside a NAME) or another NAME's output is refused. The contact sheet,
// when there is one, may not overwrite an input either: `sheet_refusal` then
// says why it is not written.
void plan_outputs(const ConversionRequest& request, const std::vector<NamePlan>& plans,
                  const std::vector<std::size_t>& first_mention, const AddedPatterns& added,
                  std::vector<NameInput>& inputs, bool with_sheet, std::optional<Failure>& sheet_refusal) {
    OutputPlan plan(request.output_dir);
    for (const NamePlan& name : plans) plan.add_input(name.input_state, name.input, name.shown);
    for (const AddedPattern& each : added.patterns) plan.add_input(each.state, each.name, each.shown);
    for (const NameInput& input : inputs)
        for (const InputScan& scan : input.file.scans)
            if (scan.pattern.wavelengths && !scan.pattern.wavelengths->source_file.empty()) {
                const std::string& file = scan.pattern.wavelengths->source_file;
                plan.add_input(platform::name_state(file), file, shown_name(file));
            }
    for (std::size_t k = 0; k < plans.size(); ++k) {
        NameInput& input = inputs[k];
        if (first_mention[k] != k || input.failure) continue;
        input.failure = plan.claim(plans[k].shown, input.outputs);
    }
    if (with_sheet) sheet_refusal = plan.check_extra(contact_sheet_name(request.output_dir));
}

// How much of the points read may be held from the reading of every NAME to
// its conversion: about 400 MiB. A run beyond it lets go of the later
// NAMEs' points and reads their files again when it converts them.
constexpr std::size_t held_points_limit = std::size_t{32} << 20;

std::size_t points_of(const InputFile& file) {
    std::size_t points = 0;
    for (const InputScan& scan : file.scans) points += scan.pattern.intensity.size();
    return points;
}

}  // namespace

void run_command_line(const std::vector<std::string_view>& arguments) {
    ConversionRequest request;
    std::string problem;
    switch (read_command_line(arguments, request, problem)) {
        case CommandLineOutcome::usage_error: end_with_usage_error(problem);
        case CommandLineOutcome::help:
            write_output_text(text_lines(help_text()));
            platform::end_process(0);
        case CommandLineOutcome::version:
            write_output_text(text_lines(version_text()));
            platform::end_process(0);
        case CommandLineOutcome::convert: break;
    }
    start_console_event_handling();
    // --info writes nothing, not even the output folder.
    if (!request.output_dir.empty() && !request.info) prepare_output_folder(request.output_dir);

    std::vector<std::size_t> first_mention;
    const std::vector<NamePlan> plans = plan_names(request, first_mention);
    const std::size_t count = plans.size();
    // How many names are done, and which was the last, for the line of
    // progress: shown on a terminal only, for a batch, unless -q; drawn and
    // erased by this thread alone, so that it never cuts into another line.
    std::size_t distinct = 0;
    for (std::size_t k = 0; k < count; ++k) distinct += first_mention[k] == k;
    ProgressLine progress(count > 1 && !request.quiet && platform::is_terminal(platform::console_error()));
    // The line is erased before other text goes to the terminal it is on.
    const bool output_on_terminal = progress.shown() && platform::is_terminal(platform::console_output());
    const std::size_t jobs = std::min<std::size_t>(
        count, static_cast<std::size_t>(request.jobs > 0 ? request.jobs : platform::processor_count()));
    std::mutex lock;
    std::condition_variable ready;
    std::size_t finished = 0, latest = 0;

    // Runs `work(k)` on each NAME first mentioned, several at once: each
    // thread takes the next name not yet taken, until none is left. A
    // single NAME, or a single job, needs no thread of its own (unless this
    // thread keeps the line of progress up to date meanwhile); nor does a run
    // where the system has no room for another thread: this thread then does
    // all the work first. Returns the threads, to be joined.
    std::atomic<std::size_t> next_name{0};
    auto start = [&](auto work) {
        next_name = 0;
        finished = 0;
        auto take_names = [&, work] {
            for (;;) {
                const std::size_t k = next_name.fetch_add(1);
                if (k >= count) return;
                if (first_mention[k] != k) continue;
                work(k);
                std::lock_guard<std::mutex> hold(lock);
                ++finished;
                latest = k;
                ready.notify_all();
            }
        };
        std::vector<std::thread> threads;
        if (jobs > 1 || progress.shown()) {
            try {
                for (std::size_t t = 0; t < jobs; ++t) threads.emplace_back(take_names);
            } catch (const std::system_error&) {
            }
        }
        if (threads.empty()) take_names();
        return threads;
    };
    // Waits, with the lock held, until `done()`; with a line of progress,
    // looks up every tenth of a second meanwhile and draws it where names
    // were done, `label` before the last one's name.
    auto wait_for = [&](std::unique_lock<std::mutex>& hold, std::string_view label, auto done) {
        for (;;) {
            if (progress.shown() && finished > 0) {
                const std::string drawn = progress.update(finished, distinct, std::string(label) + plans[latest].shown,
                                                          ProgressLine::Clock::now());
                if (!drawn.empty()) {
                    hold.unlock();
                    platform::write_error_text(drawn);
                    hold.lock();
                }
            }
            if (done()) return;
            if (progress.shown()) ready.wait_for(hold, std::chrono::milliseconds(100));
            else ready.wait(hold, done);
        }
    };
    // A scan of millions of points where memory is short: that NAME fails,
    // and its memory is given back for the others.
    constexpr std::string_view not_enough_memory = "not enough memory for its points; nothing was written";
    auto out_of_memory = [&](std::size_t k) {
        NameOutcome outcome;
        outcome.status = severity_severe | static_cast<std::uint32_t>(error_point_limit);
        outcome.errors = text_lines("powconv: " + plans[k].shown + ": " + std::string(not_enough_memory) + "\n");
        return outcome;
    };

    // A conversion reads every NAME's file first, and plans the outputs of
    // them all, before it writes any: an output that would be a file the
    // run reads, or another NAME's, refuses its NAME while nothing is
    // written yet. --info writes nothing, and reads each NAME as it shows it.
    AddedPatterns added;
    std::vector<NameInput> inputs(request.info ? 0 : count);
    std::optional<Failure> sheet_refusal;
    const bool with_sheet =
        count > 1 && request.formats.first_with(&OutputFormatInfo::plot) != nullptr && !request.info;
    if (!request.info) {
        // The --add patterns are the same for every NAME: read once, shared
        // by every thread, which only reads them.
        added = read_added_patterns(request);
        std::size_t held = 0;
        std::vector<std::thread> threads = start([&](std::size_t k) {
            NameInput input;
            try {
                input = read_name_input(request, plans[k]);
            } catch (const std::bad_alloc&) {
                input = NameInput{};
                input.failure = runtime_failure(error_point_limit, plans[k].shown + ": " + std::string(not_enough_memory));
            }
            // Beyond the points a run may hold, a file is let go of and read
            // again when it is converted.
            std::lock_guard<std::mutex> hold(lock);
            const std::size_t points = points_of(input.file);
            if (held + points > held_points_limit) let_go(input);
            else held += points;
            inputs[k] = std::move(input);
        });
        {
            std::unique_lock<std::mutex> hold(lock);
            wait_for(hold, "reading ", [&] { return finished == distinct; });
        }
        for (std::thread& thread : threads) thread.join();
        plan_outputs(request, plans, first_mention, added, inputs, with_sheet, sheet_refusal);
    }

    std::vector<NameOutcome> outcomes(count);
    std::vector<char> done(count, 0);
    std::vector<std::thread> threads = start([&](std::size_t k) {
        // Work space of its own for each thread, that every name it
        // converts uses again.
        thread_local ConversionSpace space;
        NameOutcome outcome;
        try {
            outcome = request.info ? describe_name(request, plans[k])
                                   : convert_name(request, added, plans[k], inputs[k], space);
        } catch (const std::bad_alloc&) {
            space = ConversionSpace{};
            outcome = out_of_memory(k);
        }
        if (!request.info) inputs[k] = NameInput{};  // converted: its points go
        std::lock_guard<std::mutex> hold(lock);
        outcomes[k] = std::move(outcome);
        done[k] = 1;
    });

    // The lines of names converted are passed on together as far as they are
    // ready, in one write. A NAME converted whole counts as converted; one
    // that wrote some of its files and not others, partly converted; one
    // that wrote none, failed. The run ends with the status of the first of
    // the worst.
    RunCount counted;
    std::string lines;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t first = first_mention[k];
        NameOutcome outcome;
        {
            std::unique_lock<std::mutex> hold(lock);
            if (!done[first] && !lines.empty()) {
                hold.unlock();
                if (output_on_terminal) platform::write_error_text(progress.erase());
                counted.output_written &= write_output_text(lines);
                lines.clear();
                hold.lock();
            }
            wait_for(hold, "", [&] { return done[first] != 0; });
            outcome = outcomes[first];
        }
        // What a NAME says of the files it wrote goes to the output stream
        // (a file some of whose scans were left out wrote the others); what
        // went wrong, to the error stream, after every line before it.
        if (!outcome.errors.empty()) {
            platform::write_error_text(progress.erase());
            counted.output_written &= write_output_text(lines);
            lines.clear();
            platform::write_error_text(outcome.errors);
        }
        if (!request.quiet || request.info) lines += outcome.output;
        counted.add(outcome);
    }
    platform::write_error_text(progress.erase());
    counted.output_written &= write_output_text(lines);
    for (std::thread& thread : threads) thread.join();
    // Plots of several names get a page that shows them all.
    if (with_sheet) {
        std::vector<SheetEntry> plots;
        for (std::size_t k = 0; k < count; ++k)
            if (first_mention[k] == k) plots.insert(plots.end(), outcomes[k].plots.begin(), outcomes[k].plots.end());
        const std::string sheet = shown_name(contact_sheet_name(request.output_dir));
        if (sheet_refusal) sheet_refusal->message = "the contact sheet " + sheet + ": " + sheet_refusal->message;
        else sheet_refusal = write_contact_sheet(plots, request.output_dir);
        if (sheet_refusal) {
            platform::write_error_text(text_lines("powconv: " + sheet_refusal->message + "; the sheet was not written" +
                                                  (plots.empty() ? "" : ", the plots were") + "\n"));
            counted.sheet_status = sheet_refusal->status;
        } else if (!request.quiet) {
            counted.output_written &= write_output_text(
                text_lines(sheet + ": the contact sheet of " +
                           std::to_string(plots.size()) + (plots.size() == 1 ? " plot" : " plots") + "\n"));
        }
    }
    // Lines the output stream did not take are a failure of the run, with a
    // line of its own on the error stream.
    if (!counted.output_written)
        platform::write_error_text(text_lines(
            "powconv: standard output: the lines of this run could not all be written (no room left on the device, "
            "or the stream is closed)\n"));
    // --info's blocks say what each NAME holds: no closing count.
    if (count > 1 && !request.quiet && !request.info) platform::write_error_text(text_lines(counted.summary() + "\n"));
    platform::end_process(counted.exit_status());
}
