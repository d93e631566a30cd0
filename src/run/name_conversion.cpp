// Converting one NAME of the command line: the dialogue's steps in the
// dialogue's order, with the answers taken from the options.
#include "run/name_conversion.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "input/read_pattern.h"
#include "output/writers.h"
#include "pattern/pattern_record.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "records/fields/fields.h"
#include "records/unit_table/file_name.h"
#include "records/units/console_events.h"
#include "records/units/failure_report.h"
#include "records/units/record_output.h"
#include "records/units/run_end.h"
#include "records/units/units.h"
#include "run/conversion_steps.h"
#include "run/file_preparation.h"
#include "run/output_formats.h"
#include "run/output_replacement.h"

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
// naming the files of the formats written, a line of text as the system ends
// one: a script takes names from it.
void say_what_was_written(std::string_view base, OutputFormats formats) {
    std::string line = std::string(base) + ".dat: " + std::to_string(pattern.n) +
                       (pattern.n == 1 ? " point" : " points") + ", from " + angle_text(pattern.start_angle) +
                       " to " + angle_text(pattern.end_angle) + " by " + angle_text(pattern.step) + ":";
    for (const OutputFormatInfo& info : output_formats)
        if (has_format(formats, info.format)) line.append(" ").append(base).append(info.extension);
    line.append(platform::text_line_end());
    put_record(console_output_unit, line, false);
}

// A name longer than a unit keeps would be cut and another file looked up:
// it is refused as the system refuses a name too long, naming it as given.
void refuse_if_too_long(std::string_view name, std::string_view as_given) {
    if (name.size() <= name_limit) return;
    report_failure(severity_severe | static_cast<std::uint32_t>(error_file_name), input_unit, as_given);
}

}  // namespace

std::string_view base_of(std::string_view name) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".dat") name.remove_suffix(4);
    return name;
}

std::string pattern_file_name(std::string_view name) { return std::string(base_of(name)) + ".dat"; }

void convert_name(const ConversionRequest& request, const PatternFile& name) {
    leave_out_call_stack_listing();
    start_console_event_handling();

    // Chosen once: the errors are carried through every step only when a
    // file shows them.
    pattern.errors_carried = formats_need_errors(request.formats);

    // The added patterns are read first, by their names as given, from the
    // current directory.
    start_combination();
    CombinationWeights weights;
    for (std::size_t k = 0; k < request.added.size(); ++k) {
        const std::string added = pattern_file_name(request.added[k].name);
        refuse_if_too_long(added, added);
        open_unit(input_unit, added, FileStatus::old_file);
        read_and_combine(request.added[k].kind, weights);
        weights = request.weights[k];
    }

    // NAME's files are opened from NAME's own folder, by their names there,
    // so a path of any length the system takes leads to them; "./" keeps a
    // name that starts with a blank whole. A folder that cannot be entered is
    // left in the names, whose open then fails as it would in the dialogue.
    const std::string_view base = base_of(name.name);
    const std::filesystem::path base_path{std::string(base)};
    const std::string folder = base_path.parent_path().string();
    const std::string file_name = base_path.filename().string();
    const std::string local_base =
        (folder.empty() || platform::change_directory(folder) ? (file_name.starts_with(' ') ? "./" : "")
                                                               : folder + "/") +
        file_name;
    const std::string input = local_base + ".dat";
    std::array<std::string, std::size(output_formats)> file_names;
    std::array<OutputFileName, std::size(output_formats)> output_files;
    std::size_t count = 0;
    for (const OutputFormatInfo& info : output_formats) {
        if (!has_format(request.formats, info.format)) continue;
        file_names[count] = local_base + std::string(info.extension);
        output_files[count] = {file_names[count], info.unit};
        ++count;
    }
    const std::span<const OutputFileName> outputs(output_files.data(), count);
    refuse_if_too_long(input, pattern_file_name(name.name));

    // The old outputs stay as they are until a complete new set takes their
    // place: NAME.dat is opened and the old outputs checked first, as in the
    // dialogue, but the new files are made only once the pattern is ready.
    open_unit(input_unit, input, FileStatus::old_file);
    check_old_outputs(outputs);
    read_and_combine(name.kind, weights);
    finish_combination();
    process_pattern(request.steps);
    open_temporary_outputs(outputs);
    write_output_files(request.formats);
    // The files are in place before the line says they were written: a close
    // or replacement that fails ends the run with its report instead.
    close_temporary_outputs(outputs);
    put_outputs_in_place();
    if (!request.quiet) say_what_was_written(base, request.formats);
    stop_run();
}
