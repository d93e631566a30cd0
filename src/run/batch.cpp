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
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "records/units/console_events.h"
#include "run/command_line.h"
#include "run/contact_sheet.h"
#include "run/name_conversion.h"
#include "run/name_info.h"
#include "run/progress_line.h"

namespace {

std::string_view version_text() { return "powconv " POWCONV_VERSION "\n"; }

void write_output_text(std::string_view text) {
    if (!text.empty()) platform::write_record_bytes(platform::console_output(), text, false);
}

[[noreturn]] void end_with_usage_error(const std::string& problem) {
    platform::write_error_text(text_lines("powconv: " + problem + "; 'powconv --help' shows the usage\n"));
    platform::end_process(usage_error_status);
}

// What a file is to the system, by which two spellings of it are told
// apart: its volume and number; the name itself where it does not exist.
std::string file_key(const platform::NameState& state, const std::string& name) {
    if (state.kind != platform::NameKind::file_or_directory) return "name " + name;
    return std::to_string(state.device) + ":" + std::to_string(state.file);
}

// The output folder of -d, made where it is missing; ends the run, having
// converted nothing, when it cannot be had.
void prepare_output_folder(const std::string& folder) {
    bool made = false;
    const platform::Refusal refusal = platform::make_folders(folder, made);
    if (refusal == platform::Refusal::none) return;
    const bool is_file = platform::file_kind(folder) != platform::FileKind::missing;
    const std::string why = is_file ? "a file of that name is in the way"
                            : refusal == platform::Refusal::access_denied ? "no permission to make it"
                                                                           : "the system would not make it";
    platform::write_error_text(
        text_lines("powconv: " + folder + ": cannot be the output folder: " + why + "; nothing was converted\n"));
    platform::end_process(severity_severe | static_cast<std::uint32_t>(is_file ? error_permission_denied
                                                                               : open_error_number(refusal)));
}

// The plan of every NAME: a NAME whose file an earlier one names too is
// converted once, and its line repeated; a NAME whose outputs would be an
// earlier one's files is refused, so that neither spoils the other.
// A folder of scans may hold thousands of names: each is looked up once,
// and each folder of their outputs once.
std::vector<NamePlan> plan_names(const ConversionRequest& request, std::vector<std::size_t>& first_mention) {
    std::vector<NamePlan> plans;
    std::unordered_map<std::string, std::size_t> first_of_input, first_of_base;
    std::unordered_map<std::string, std::string> folder_keys;
    for (std::size_t k = 0; k < request.names.size(); ++k) {
        plans.push_back(plan_name(request.names[k], request.output_dir));
        NamePlan& plan = plans.back();
        if (request.names.size() == 1) {
            first_mention.push_back(0);
            break;
        }
        const std::size_t first = first_of_input.try_emplace(file_key(plan.input_state, plan.input), k).first->second;
        first_mention.push_back(first);
        if (first != k) continue;
        // The outputs are those of another NAME when their folder is the
        // same folder and their name the same name.
        const std::filesystem::path base = platform::path_of(plan.base);
        const std::string folder = platform::name_of(base.parent_path());
        auto known = folder_keys.find(folder);
        if (known == folder_keys.end()) {
            const std::string named = folder.empty() ? "." : folder;
            known = folder_keys.emplace(folder, file_key(platform::name_state(named), named)).first;
        }
        const auto [earlier, fresh] =
            first_of_base.try_emplace(known->second + "/" + platform::name_of(base.filename()), k);
        // --info writes nothing: no outputs to share.
        if (!fresh && !request.info)
            plan.refused = Failure{static_cast<std::uint32_t>(ScanRefusal::same_outputs),
                                   plan.input + ": its outputs " + plan.base + ".* would be those of " +
                                       plans[earlier->second].input +
                                       ", converted before it in this run; -d DIR writes them elsewhere"};
    }
    return plans;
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
    // The --add patterns are the same for every NAME: read once, shared by
    // every thread, which only reads them. --info shows each NAME as its
    // file holds it, without them.
    const AddedPatterns added = request.info ? AddedPatterns{} : read_added_patterns(request);
    const std::size_t count = plans.size();
    std::vector<NameOutcome> outcomes(count);
    std::vector<char> done(count, 0);
    std::mutex outcomes_lock;
    std::condition_variable outcome_ready;
    // How many names are converted, and which was the last, for the line of
    // progress: shown on a terminal only, for a batch, unless -q; drawn and
    // erased by this thread alone, so that it never cuts into another line.
    std::size_t converted = 0, distinct = 0, latest = 0;
    for (std::size_t k = 0; k < count; ++k) distinct += first_mention[k] == k;
    ProgressLine progress(count > 1 && !request.quiet && platform::is_terminal(platform::console_error()));
    // The line is erased before other text goes to the terminal it is on.
    const bool output_on_terminal = progress.shown() && platform::is_terminal(platform::console_output());

    // The name whose outcome the main thread waits for: it is woken for that
    // one alone, not for every name converted meanwhile.
    std::size_t awaited = count;
    // Each thread takes the next name not yet taken, until none is left,
    // with work space of its own that every name it converts uses again.
    std::atomic<std::size_t> next_name{0};
    auto convert_names = [&] {
        ConversionSpace space;
        for (;;) {
            const std::size_t k = next_name.fetch_add(1);
            if (k >= count) return;
            if (first_mention[k] != k) continue;
            NameOutcome outcome;
            try {
                outcome = request.info ? describe_name(request, plans[k])
                                       : convert_name(request, added, plans[k], space);
            } catch (const std::bad_alloc&) {
                // A scan of millions of points where memory is short: that
                // NAME fails, and its memory is given back for the others.
                space = ConversionSpace{};
                outcome.status = severity_severe | static_cast<std::uint32_t>(error_point_limit);
                outcome.errors = text_lines("powconv: " + plans[k].input +
                                            ": not enough memory for its points; nothing was written\n");
            }
            std::lock_guard<std::mutex> hold(outcomes_lock);
            outcomes[k] = std::move(outcome);
            done[k] = 1;
            ++converted;
            latest = k;
            if (k == awaited) outcome_ready.notify_one();
        }
    };
    const std::size_t jobs = std::min<std::size_t>(
        count, static_cast<std::size_t>(request.jobs > 0 ? request.jobs : platform::processor_count()));
    std::vector<std::thread> threads;
    // A single NAME, or a single job, needs no thread of its own (unless
    // this thread keeps the line of progress up to date meanwhile); nor does
    // a run where the system has no room for another thread: this thread
    // then converts every name before it passes on their lines.
    if (jobs > 1 || progress.shown()) {
        try {
            for (std::size_t t = 0; t < jobs; ++t) threads.emplace_back(convert_names);
        } catch (const std::system_error&) {
        }
    }
    if (threads.empty()) convert_names();

    // The lines of names converted are passed on together as far as they are
    // ready, in one write.
    std::uint32_t first_failure = 0;
    std::size_t failed = 0;
    std::string lines;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t first = first_mention[k];
        NameOutcome outcome;
        {
            std::unique_lock<std::mutex> hold(outcomes_lock);
            if (!done[first] && !lines.empty()) {
                hold.unlock();
                if (output_on_terminal) platform::write_error_text(progress.erase());
                write_output_text(lines);
                lines.clear();
                hold.lock();
            }
            awaited = first;
            // With a line of progress, this thread looks up every tenth of a
            // second while it waits, and draws it where names were converted.
            for (;;) {
                if (progress.shown() && converted > 0) {
                    const std::string drawn = progress.update(converted, distinct, plans[latest].input,
                                                              ProgressLine::Clock::now());
                    if (!drawn.empty()) {
                        hold.unlock();
                        platform::write_error_text(drawn);
                        hold.lock();
                    }
                }
                if (done[first]) break;
                if (progress.shown()) outcome_ready.wait_for(hold, std::chrono::milliseconds(100));
                else outcome_ready.wait(hold, [&] { return done[first] != 0; });
            }
            outcome = outcomes[first];
        }
        // What a NAME says of the files it wrote goes to the output stream
        // (a file some of whose scans were left out wrote the others); what
        // went wrong, to the error stream, after every line before it.
        if (!outcome.errors.empty()) {
            platform::write_error_text(progress.erase());
            write_output_text(lines);
            lines.clear();
            platform::write_error_text(outcome.errors);
        }
        if (!request.quiet || request.info) lines += outcome.output;
        if (outcome.status == 0) continue;
        ++failed;
        if (first_failure == 0) first_failure = outcome.status;
    }
    platform::write_error_text(progress.erase());
    write_output_text(lines);
    for (std::thread& thread : threads) thread.join();
    // Plots of several names get a page that shows them all; --info writes nothing.
    if (count > 1 && has_format(request.formats, OutputFormat::svg) && !request.info) {
        std::vector<SheetEntry> plots;
        for (std::size_t k = 0; k < count; ++k)
            if (first_mention[k] == k) plots.insert(plots.end(), outcomes[k].plots.begin(), outcomes[k].plots.end());
        if (std::optional<Failure> failure = write_contact_sheet(plots, request.output_dir)) {
            platform::write_error_text(text_lines("powconv: " + failure->message + "\n"));
            if (first_failure == 0) first_failure = failure->status;
        } else if (!request.quiet) {
            write_output_text(text_lines(contact_sheet_name(request.output_dir) + ": the contact sheet of " +
                                         std::to_string(plots.size()) + (plots.size() == 1 ? " plot" : " plots") +
                                         "\n"));
        }
    }
    // --info's blocks say what each NAME holds: no closing count.
    if (count > 1 && !request.quiet && !request.info) {
        std::string summary = "powconv: " + std::to_string(count) + " names: " + std::to_string(count - failed) +
                              " converted, " + std::to_string(failed) + " failed";
        if (failed > 0) summary += ", the first with status " + std::to_string(first_failure & 0xFFFFu);
        platform::write_error_text(text_lines(summary + "\n"));
    }
    platform::end_process(first_failure);
}
