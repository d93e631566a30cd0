// Converting one NAME of the command line: the dialogue's steps in the
// dialogue's order, with the answers taken from the options.
#include "run/name_conversion.h"

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "input/read_pattern.h"
#include "output/writers.h"
#include "pattern/pattern_record.h"
#include "platform/paths.h"
#include "records/units/console_events.h"
#include "records/units/failure_report.h"
#include "records/fields/fields.h"
#include "records/units/run_end.h"
#include "records/units/record_output.h"
#include "records/units/units.h"
#include "run/conversion_steps.h"
#include "run/file_preparation.h"
#include "run/output_formats.h"

namespace {

// An angle as the header record shows it, without its leading blanks.
std::string angle_text(float angle) {
    char field[24];
    render_real_field(field, 3, angle);
    std::string_view text(field, sizeof field);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

// "NAME.dat: N points, from A to B by S: NAME.rit NAME.uxd NAME.rig NAME.udf",
// naming the files of the formats written.
void say_what_was_written(std::string_view base, OutputFormats formats) {
    std::string line = std::string(base) + ".dat: " + std::to_string(pattern.n) + " points, from " +
                       angle_text(pattern.start_angle) + " to " + angle_text(pattern.end_angle) + " by " +
                       angle_text(pattern.step) + ":";
    for (const OutputFormatInfo& info : output_formats)
        if (has_format(formats, info.format)) line.append(" ").append(base).append(info.extension);
    put_record(console_output_unit, line, true);
}

}  // namespace

std::string_view base_of(std::string_view name) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".dat") name.remove_suffix(4);
    return name;
}

void convert_name(const ConversionRequest& request, const PatternFile& name) {
    leave_out_call_stack_listing();
    start_console_event_handling();

    // The added patterns are named from the current directory, which changes
    // below: each is taken by its full path.
    std::vector<std::string> added_names;
    for (const PatternFile& added : request.added) {
        std::string full;
        added_names.push_back(platform::full_path(added.name, full) ? full : added.name);
    }

    // The files are opened from NAME's own folder, by their names there, so a
    // path of any length the system takes leads to them; "./" keeps a name
    // that starts with a blank whole.
    // A folder that cannot be entered is left in the names, whose open then
    // fails as it would in the dialogue.
    const std::string_view base = base_of(name.name);
    const std::filesystem::path base_path{std::string(base)};
    const std::string folder = base_path.parent_path().string();
    const std::string local_base =
        (folder.empty() || platform::change_directory(folder) ? std::string("./") : folder + "/") +
        base_path.filename().string();
    const std::string input_file = local_base + ".dat";
    std::array<std::string, std::size(output_formats)> file_names;
    std::array<OutputFileName, std::size(output_formats)> output_files;
    std::size_t outputs = 0;
    for (const OutputFormatInfo& info : output_formats) {
        if (!has_format(request.formats, info.format)) continue;
        file_names[outputs] = local_base + std::string(info.extension);
        output_files[outputs] = {file_names[outputs], info.unit};
        ++outputs;
    }

    // Chosen once: the errors are carried through every step only when a
    // file shows them.
    pattern.errors_carried = formats_need_errors(request.formats);
    start_combination();
    CombinationWeights weights;
    for (std::size_t k = 0; k < request.added.size(); ++k) {
        open_unit(input_unit, added_names[k], FileStatus::old_file);
        read_and_combine(request.added[k].kind, weights);
        weights = request.weights[k];
    }
    open_input_and_output_files(input_file, std::span(output_files.data(), outputs), false);
    read_and_combine(name.kind, weights);
    finish_combination();
    process_pattern(request.steps);
    write_output_files(request.formats);

    // The files are closed before the line says they were written: a close
    // that fails ends the run with its report instead.
    for (std::size_t k = 0; k < outputs; ++k) close_unit(output_files[k].unit, Disposition::keep);
    if (!request.quiet) say_what_was_written(base, request.formats);
    stop_run();
}
