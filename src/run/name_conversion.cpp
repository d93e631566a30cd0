// Converting one NAME of the command line: the dialogue's steps in the
// dialogue's order, with the answers taken from the options, on pattern
// values. The old output files stay as they are until a complete new set,
// of every scan, takes their place.
#include "run/name_conversion.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/grid_text.h"
#include "core/scan_steps.h"
#include "core/scan_writing.h"
#include "input/scans/scan_refusal.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "run/output_set.h"
#include "run/shown_name.h"

namespace {

// The base of each scan's files: NAME.* for a file of one scan, NAME_1.*,
// NAME_2.*, ... by the scan's place in a file of several (a scan left out
// leaves its number unused).
std::vector<std::string> scan_bases(const NamePlan& plan, const InputFile& file) {
    std::vector<std::string> bases;
    for (const InputScan& scan : file.scans)
        bases.push_back(file.scans_in_file > 1 ? plan.base + "_" + std::to_string(scan.number) : plan.base);
    return bases;
}

// Every file a conversion of `file` may write: in each scan's set, a file
// for each format asked for, in the order they are written.
std::vector<std::string> output_names(const ConversionRequest& request, const NamePlan& plan, const InputFile& file) {
    std::vector<std::string> names;
    for (const std::string& base : scan_bases(plan, file))
        for (const OutputFormatInfo& info : request.formats) names.push_back(base + std::string(info.extension));
    return names;
}

// Reads the file a plan names for a conversion.
std::optional<Failure> read_planned(const NamePlan& plan, const ConversionRequest& request, bool added,
                                    InputFile& input) {
    InputRequest read;
    read.fallback_title = plan.title;
    read.added = added;
    read.new_step = request.steps.new_step;
    read.with_errors = formats_need_errors(request.formats);
    if (request.columns) read.columns = &*request.columns;
    return read_plan_input(plan, read, input);
}

}  // namespace

std::optional<Failure> read_plan_input(const NamePlan& plan, InputRequest read, InputFile& input) {
    read.name = plan.input;
    read.shown = plan.shown;
    read.kind = plan.file->kind;
    std::optional<Failure> failure = read_input_file(read, input);
    if (failure && failure->status == (severity_severe | error_file_not_found) && plan.input != plan.file->name)
        failure->message = shown_name(plan.file->name) + ": no such file, nor " + plan.shown;
    return failure;
}

NameInput read_name_input(const ConversionRequest& request, const NamePlan& plan) {
    NameInput input;
    if (plan.refused) input.failure = plan.refused;
    else if (!(input.failure = read_planned(plan, request, false, input.file)))
        input.outputs = output_names(request, plan, input.file);
    return input;
}

void let_go(NameInput& input) {
    input.file = InputFile{};
    input.kept = false;
}

AddedPatterns read_added_patterns(const ConversionRequest& request) {
    AddedPatterns added;
    for (const PatternFile& file : request.added) {
        const NamePlan plan = plan_name(file, "");
        InputFile input;
        if ((added.failure = read_planned(plan, request, true, input))) return added;
        added.patterns.push_back(
            {std::move(input.scans.front().pattern), plan.input, plan.shown, plan.input_state});
    }
    return added;
}

NamePlan plan_name(const PatternFile& file, const std::string& output_dir) {
    NamePlan plan;
    plan.file = &file;
    // On Windows the program expands wildcards itself; one that matched
    // nothing is named as given.
    if (platform::is_unmatched_pattern(file.name))
        plan.refused = runtime_failure(error_file_not_found, shown_name(file.name) + ": no file matches this name");
    // NAME as given when it exists, whatever its extension or none; a NAME
    // without an extension that does not exist stands for NAME.dat.
    const platform::NameState given = platform::name_state(file.name);
    const bool as_given = platform::path_of(file.name).has_extension() || given.kind != platform::NameKind::nothing;
    plan.input = as_given ? file.name : file.name + ".dat";
    plan.input_state = as_given ? given : platform::name_state(plan.input);
    plan.shown = shown_name(plan.input);
    const std::filesystem::path input = platform::path_of(plan.input);
    const std::string stem = platform::name_of(input.stem());
    plan.title = stem;
    if (output_dir.empty()) {
        plan.base = plan.input.substr(0, plan.input.size() - platform::name_of(input.extension()).size());
    } else {
        // The folder of -d, a slash (which every system takes) and the file's own name.
        plan.base = output_dir;
        const char last = plan.base.back();
        if (last != '/' && last != static_cast<char>(std::filesystem::path::preferred_separator)) plan.base += '/';
        plan.base += stem;
    }
    return plan;
}

NameOutcome convert_name(const ConversionRequest& request, const AddedPatterns& added_patterns, const NamePlan& plan,
                         NameInput& name_input, ConversionSpace& space) {
    NameOutcome outcome;
    auto fail = [&](const Failure& failure) {
        outcome.status = failure.status;
        outcome.plots.clear();
        outcome.errors += "powconv: " + failure.message + std::string(platform::text_line_end());
        return outcome;
    };
    if (name_input.failure) return fail(*name_input.failure);
    const std::string& shown = plan.shown;

    // Everything that can refuse a file comes first: the added files (read
    // once for the run) and NAME's own were read and checked whole, and its
    // outputs planned, before any output file is touched. A file let go to
    // save memory is read again, and must give the outputs planned.
    if (added_patterns.failure) return fail(*added_patterns.failure);
    const std::vector<AddedPattern>& added = added_patterns.patterns;
    if (!name_input.kept) {
        if (std::optional<Failure> failure = read_planned(plan, request, false, name_input.file)) return fail(*failure);
        if (output_names(request, plan, name_input.file) != name_input.outputs)
            return fail(runtime_failure(error_read, shown + ": changed while this run read it; nothing was written"));
    }
    InputFile& input = name_input.file;
    for (const std::string& line : input.left_out)
        outcome.errors += "powconv: " + line + std::string(platform::text_line_end());

    // One set of files for each scan converted, in each a file for each
    // format chosen.
    const bool numbered = input.scans_in_file > 1;
    const std::vector<std::string> bases = scan_bases(plan, input);
    OutputSet outputs(shown);

    // The command line regrids by its own rules: the new grid ends at its
    // last point within the old range, and keeps every point.
    ProcessingSteps steps = request.steps;
    steps.regrid_rules = RegridRules::exact_grid;
    std::string line = shown + ": " + std::string(input.kind_word);
    bool layouts_left_out = false, wavelength_missing = false;
    bool written = false;
    for (std::size_t set = 0; set < input.scans.size(); ++set) {
        Pattern& pattern = input.scans[set].pattern;
        // The patterns are combined in the order they were read, the added
        // ones first, each joining what came before it with the weights of
        // its --weights; NAME's own title and grid head the result.
        for (const AddedPattern& each : added)
            if (std::optional<Failure> failure = other_grid_failure(each.pattern, each.shown, pattern, shown))
                return fail(*failure);
        Combination combination;
        CombinationWeights weights;
        for (std::size_t k = 0; k < added.size(); ++k) {
            combination.add(added[k].pattern, weights);
            weights = request.weights[k];
        }
        combination.finish(cells_of(pattern), weights);

        const std::string which = numbered ? "scan " + std::to_string(input.scans[set].number) + ": " : "";
        const std::string where = shown + ": " + which;
        // Uneven angles were interpolated onto the new step's grid already,
        // by the same rules.
        ProcessingSteps scan_steps = steps;
        if (input.scans[set].regridded) {
            scan_steps.new_step.reset();
            if (pattern.n < 2)
                return fail(too_few_points_failure(where, "--step " + angle_text(*steps.new_step), pattern.n,
                                           "its unevenly spaced angles",
                                           "a step no larger than their range keeps 2 or more"));
        }
        if (std::optional<Failure> failure = process_pattern_checked(pattern, scan_steps, where)) return fail(*failure);
        // The wavelength the command line gives wins over the file's.
        if (request.wavelengths) pattern.wavelengths = request.wavelengths;
        line += (set == 0 ? ", " : "; ") + grid_text(pattern) + ":";
        // The file as the user named it, and the scan's place in a file of several.
        const std::string source =
            numbered ? shown + ", scan " + std::to_string(input.scans[set].number) : shown;
        // What the writers see: the points, the axis, the file read (for
        // the plot), and the instrument
        // parameter file written beside (by its name alone) for the GSAS
        // layouts to name.
        PatternPoints points = points_of(pattern);
        points.axis = request.axis;
        points.source = source;
        std::string parameter_file;
        if (const OutputFormatInfo* named = request.formats.first_with(&OutputFormatInfo::names_parameter_file);
            named != nullptr && pattern.wavelengths) {
            parameter_file =
                platform::name_of(platform::path_of(bases[set] + std::string(named->extension)).filename());
            points.parameter_file = parameter_file;
        }
        // A format that needs the wavelength, or an axis worked out from it,
        // is left out without one.
        std::string without_wavelength;
        // A fixed layout that cannot hold the scan is left out, with a line
        // naming the layouts kept out by a grid they cannot print (the
        // reason given is the first of them) and one for each value too
        // wide; the others are written.
        struct LeftOut {
            LayoutProblem problem;
            std::string extensions;
        };
        std::vector<LeftOut> left_out;
        const ValueRange range = value_range(points);
        for (const OutputFormatInfo& info : request.formats) {
            if (std::optional<FormatRefusal> refused = format_refusal(info, points, range)) {
                if (refused->no_wavelength) {
                    without_wavelength.append(" ").append(info.extension);
                    continue;
                }
                const LayoutProblem& problem = refused->problem;
                auto same = std::find_if(left_out.begin(), left_out.end(), [&](const LeftOut& each) {
                    return problem.grid ? each.problem.grid : each.problem.why == problem.why;
                });
                if (same == left_out.end()) same = left_out.insert(left_out.end(), {problem, ""});
                same->extensions.append(" ").append(info.extension);
                continue;
            }
            const std::string name = bases[set] + std::string(info.extension);
            RecordText& text = space.text;
            text.clear();
            text.bytes.reserve(expected_file_size(pattern));
            info.write(points, text);
            if (text.fault)
                return fail(runtime_failure(error_syntax, shown_name(name) + ": internal layout fault in " +
                                                              std::string(info.word)));
            if (std::optional<Failure> failure = outputs.add(name, text.bytes)) return fail(*failure);
            line.append(" ").append(shown_name(name));
            written = true;
            if (info.plot) outcome.plots.push_back({name, grid_text(pattern)});
        }
        if (!without_wavelength.empty()) {
            outcome.errors += "powconv: " + shown + ": " + which + "not written as" + without_wavelength +
                              ": no wavelength is known (the file gives none); --wavelength gives it, in angstrom "
                              "or as an anode such as Cu" +
                              std::string(platform::text_line_end());
            wavelength_missing = true;
        }
        for (const LeftOut& each : left_out) {
            const std::string remedy =
                each.problem.grid ? "--step " + angle_text(nearest_held_step(pattern.step)) +
                                        " puts the scan on a grid they hold, or -F xy,xye writes the columns only"
                                  : "-F xy,xye writes the values as they are";
            outcome.errors += "powconv: " + shown + ": " + which + "not written as" + each.extensions + ": " +
                              each.problem.why + "; " + remedy + std::string(platform::text_line_end());
            layouts_left_out = true;
        }
        pattern = Pattern{};  // its files are written: its memory goes
    }
    // The files are in place before the line says they were written.
    if (std::optional<Failure> failure = outputs.put_in_place()) return fail(*failure);
    // A NAME of which no file was written has no line to name them.
    if (written) outcome.output = line + std::string(platform::text_line_end());
    outcome.wrote = written;
    // A file some of whose scans were left out did not convert whole: its
    // NAME ends with the status of a refused scan, its other files written.
    if (!input.left_out.empty()) outcome.status = static_cast<std::uint32_t>(ScanRefusal::scan_refused);
    // Likewise a scan some of whose layouts were left out.
    else if (layouts_left_out) outcome.status = static_cast<std::uint32_t>(ScanRefusal::layout_cannot_hold);
    // Likewise a scan whose wavelength some formats needed.
    else if (wavelength_missing) outcome.status = static_cast<std::uint32_t>(ScanRefusal::no_wavelength);
    return outcome;
}
