// Converting one NAME of the command line: the dialogue's steps in the
// dialogue's order, with the answers taken from the options. A file of the
// dialogue's kinds is read as the dialogue reads it; any other is read whole,
// its kind told from its content, and every scan it holds gets its own set of
// files. The old output files stay as they are until a complete new set of
// every scan takes their place.
#include "run/name_conversion.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "input/read_pattern.h"
#include "input/scans/read_scan_file.h"
#include "input/scans/scan_refusal.h"
#include "pattern/pattern_record.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "records/fields/fields.h"
#include "records/unit_table/file_name.h"
#include "records/units/console_events.h"
#include "records/units/console_text.h"
#include "records/units/failure_report.h"
#include "records/units/run_end.h"
#include "records/units/units.h"
#include "run/conversion_steps.h"
#include "run/file_preparation.h"
#include "run/output_formats.h"
#include "run/output_replacement.h"

namespace {

// Names are UTF-8 on every system. std::filesystem takes and gives them as
// UTF-8 only as char8_t text: on Windows, its plain strings are decoded byte
// by byte going in and encoded in UTF-8 coming out, which changes every
// name with a character beyond ASCII.
std::filesystem::path path_of(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
std::string text_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// An angle as the header record shows it, without its leading blanks.
std::string angle_text(float angle) {
    char field[24];
    render_real_field(field, 3, angle);
    std::string_view text(field, sizeof field);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

// "N points, from A to B by S: BASE.rit BASE.uxd BASE.rig BASE.udf", naming
// the files of the formats written.
std::string what_was_written(std::string_view base, OutputFormats formats) {
    std::string text = std::to_string(pattern.n) + (pattern.n == 1 ? " point" : " points") + ", from " +
                       angle_text(pattern.start_angle) + " to " + angle_text(pattern.end_angle) + " by " +
                       angle_text(pattern.step) + ":";
    for (const OutputFormatInfo& info : output_formats)
        if (has_format(formats, info.format)) text.append(" ").append(base).append(info.extension);
    return text;
}

// A name longer than a unit keeps would be cut and another file looked up:
// it is refused as the system refuses a name too long, naming it as given.
void refuse_if_too_long(std::string_view name, std::string_view as_given) {
    if (name.size() <= name_limit) return;
    report_failure(severity_severe | static_cast<std::uint32_t>(error_file_name), input_unit, as_given);
}

// The names of one NAME's files: as the user gave them (for the line that
// says what was written and for refusals), and as they are opened.
struct NameFiles {
    std::string shown_input;  // NAME, or NAME.dat
    std::string shown_base;   // the output files' names without extension
    std::string input;        // as opened
    std::string base;         // as opened, without extension
    std::string stem;         // the file's name without folder and extension
};

}  // namespace

std::string input_file_of(std::string_view name) {
    return path_of(name).has_extension() ? std::string(name) : std::string(name) + ".dat";
}

void convert_name(const ConversionRequest& request, const PatternFile& name) {
    leave_out_call_stack_listing();
    start_console_event_handling();
    // Chosen once: the errors are carried through every step only when a
    // file shows them.
    clear_pattern_header(pattern);
    pattern.errors_carried = formats_need_errors(request.formats);

    // The added patterns and the output folder are named from the current
    // directory, which changes below: each is taken by its full path. An
    // added file is named as NAME is.
    std::vector<std::string> added_shown, added_names;
    for (const PatternFile& added : request.added) {
        added_shown.push_back(input_file_of(added.name));
        refuse_if_too_long(added_shown.back(), added_shown.back());
        std::string full;
        added_names.push_back(platform::full_path(added_shown.back(), full) ? full : added_shown.back());
    }
    std::string output_dir;
    if (!request.output_dir.empty() && !platform::full_path(request.output_dir, output_dir))
        output_dir = request.output_dir;

    // The files are opened from NAME's own folder, by their names there, so a
    // path of any length the system takes leads to them; "./" keeps a name
    // that starts with a blank whole. A folder that cannot be entered is left
    // in the names, whose open then fails as it would in the dialogue.
    NameFiles files;
    files.shown_input = input_file_of(name.name);
    const std::filesystem::path input_path = path_of(files.shown_input);
    files.stem = text_of(input_path.stem());
    const std::string folder = text_of(input_path.parent_path());
    // Shown as given: NAME without its extension, or the folder of -d, a
    // slash (which every system takes) and the file's own name.
    if (request.output_dir.empty()) {
        files.shown_base =
            files.shown_input.substr(0, files.shown_input.size() - text_of(input_path.extension()).size());
    } else {
        files.shown_base = request.output_dir;
        const char last = files.shown_base.back();
        if (last != '/' && last != static_cast<char>(std::filesystem::path::preferred_separator))
            files.shown_base += '/';
        files.shown_base += files.stem;
    }
    const std::string file_name = text_of(input_path.filename());
    const std::string local_folder = folder.empty() || platform::change_directory(folder)
                                         ? std::string(file_name.starts_with(' ') ? "./" : "")
                                         : folder + "/";
    files.input = local_folder + file_name;
    files.base = (output_dir.empty() ? local_folder : output_dir + "/") + files.stem;
    refuse_if_too_long(files.input, files.shown_input);

    // A pattern of the command line that matched no file is a missing file.
    if (platform::is_unmatched_pattern(files.shown_input)) {
        KeptName kept;
        make_kept_name(trimmed_name(files.input), kept);
        report_failure(severity_severe | error_file_not_found, input_unit, kept.view());
    }

    // Everything that can refuse a file comes first: the added files of
    // other kinds and NAME's own are read and checked whole before any
    // output file is touched.
    const bool read_as_scans = name.kind == 0;
    std::vector<std::vector<Scan>> added_scans(request.added.size());
    for (std::size_t k = 0; k < request.added.size(); ++k) {
        if (request.added[k].kind != 0) continue;
        bool regridded = false;
        added_scans[k] = read_scan_file(
            {added_names[k], added_shown[k], request.added[k].scan_kind, true, request.steps.new_step}, regridded);
    }
    std::vector<Scan> scans;
    bool regridded = false;
    if (read_as_scans)
        scans = read_scan_file({files.input, files.shown_input, name.scan_kind, false, request.steps.new_step},
                               regridded);

    // One set of files for each scan converted: NAME.* for a file of one
    // scan, NAME_1.*, NAME_2.*, ... by the scan's place in a file of several
    // (a scan left out leaves its number unused); in each set, a file for each
    // format chosen.
    std::vector<std::size_t> sets;
    if (!read_as_scans) sets.push_back(0);
    for (std::size_t k = 0; k < scans.size(); ++k)
        if (scans[k].refusal.empty()) sets.push_back(k);
    const bool numbered = scans.size() > 1;
    auto set_base = [&](const std::string& base, std::size_t set) {
        return numbered ? base + "_" + std::to_string(sets[set] + 1) : base;
    };
    std::vector<std::string> output_names;
    std::vector<OutputFileName> outputs;
    for (std::size_t set = 0; set < sets.size(); ++set)
        for (const OutputFormatInfo& info : output_formats)
            if (has_format(request.formats, info.format))
                output_names.push_back(set_base(files.base, set) + std::string(info.extension));
    for (std::size_t k = 0, set = 0; set < sets.size(); ++set)
        for (const OutputFormatInfo& info : output_formats)
            if (has_format(request.formats, info.format)) outputs.push_back({output_names[k++], info.unit});
    const std::size_t per_set = outputs.size() / sets.size();

    // No output may be a file the run reads, in any spelling.
    std::vector<std::string> inputs = added_names;
    inputs.push_back(files.input);
    for (std::size_t k = 0; k < outputs.size(); ++k)
        for (const std::string& input : inputs)
            if (platform::is_same_named_file(outputs[k].name, input)) {
                const std::string extension = text_of(path_of(output_names[k]).extension());
                refuse_file(ScanRefusal::overwrites_input, files.shown_input,
                            "its output " + set_base(files.shown_base, k / per_set) + extension +
                                " would overwrite an input file of this run; -d DIR writes the files elsewhere");
            }

    ProcessingSteps steps = request.steps;
    // Uneven angles were interpolated onto the new step's grid already.
    if (regridded) steps.new_step.reset();
    std::string line = files.shown_input + ":";
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const std::span<const OutputFileName> set_outputs(outputs.data() + set * per_set, per_set);
        start_combination();
        CombinationWeights weights;
        for (std::size_t k = 0; k < request.added.size(); ++k) {
            if (request.added[k].kind != 0) {
                open_unit(input_unit, added_names[k], FileStatus::old_file);
                read_and_combine(request.added[k].kind, weights);
            } else {
                const std::string stem = text_of(path_of(added_names[k]).stem());
                put_scan_and_combine(added_scans[k].front(), stem, weights);
            }
            weights = request.weights[k];
        }
        // NAME's input is opened and the old outputs of every set checked
        // before anything is written, as in the dialogue; the new files are
        // made only once the pattern is ready.
        if (read_as_scans) {
            if (set == 0) check_old_outputs(outputs);
            put_scan_and_combine(scans[sets[set]], files.stem, weights);
        } else {
            open_unit(input_unit, files.input, FileStatus::old_file);
            check_old_outputs(outputs);
            read_and_combine(name.kind, weights);
        }
        finish_combination();
        process_pattern(steps);
        open_temporary_outputs(set_outputs);
        write_output_files(request.formats);
        close_temporary_outputs(set_outputs);
        line += (set == 0 ? " " : "; ") + what_was_written(set_base(files.shown_base, set), request.formats);
    }
    // The files are in place before the line says they were written: a close
    // or replacement that fails ends the run with its report instead. The
    // line is one of text as the system ends one: a script takes names from it.
    put_outputs_in_place();
    if (!request.quiet) put_console_output(line + std::string(platform::text_line_end()));
    // A file some of whose scans were left out did not convert whole: its
    // NAME ends with the status of a refused scan, its other files written.
    if (sets.size() < scans.size()) end_run(nullptr, static_cast<std::uint32_t>(ScanRefusal::scan_refused));
}
