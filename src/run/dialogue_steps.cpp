// The steps of the dialogue's conversion on its pattern record.
#include "run/dialogue_steps.h"

#include <algorithm>
#include <span>

#include "input/dialogue_kind_file.h"
#include "output/writers.h"
#include "pattern/pattern_cells.h"
#include "records/units/failure_report.h"
#include "records/units/unit_lines.h"
#include "records/units/units.h"
#include "run/file_preparation.h"

void start_combination(DialogueState& state) {
    state.combination.clear();
    state.pattern_waiting = false;
}

void read_pattern_file(DialogueState& state, std::int32_t kind) {
    UnitLines lines{input_unit};
    const DialogueKindRead read = read_dialogue_kind(lines, kind, state.record, state.daresbury_angles);
    if (read.error != 0) report_unit_failure(read.error, input_unit);
    close_unit(input_unit, Disposition::keep);
}

void read_and_combine(DialogueState& state, std::int32_t kind, const CombinationWeights& weights) {
    // The waiting pattern is folded in before the next is read over its cells.
    if (state.pattern_waiting) {
        const PatternRecord& record = state.record;
        const std::span<const float> intensity(record.intensity, static_cast<std::size_t>(std::max(record.n, 0)));
        state.combination.add(intensity, {}, state.waiting_weights);
    }
    read_pattern_file(state, kind);
    state.waiting_weights = weights;
    state.pattern_waiting = true;
}

void finish_combination(DialogueState& state) {
    if (state.pattern_waiting) state.combination.finish(cells_of(state.record), state.waiting_weights);
    state.pattern_waiting = false;
}

void process_record(DialogueState& state, const ProcessingSteps& steps) {
    if (!process_pattern(cells_of(state.record), steps, {state.regridded, {}}))
        report_unit_failure(error_point_limit, console_input_unit);
}

void write_output_files(const DialogueState& state) {
    // The .rit file is written in two parts, with all of .rig between them.
    const PatternPoints points = points_of(state.record);
    write_rit_header(points, rit_unit);
    write_rig_file(points, rig_unit);
    write_rit_intensities(points, rit_unit);
    write_uxd_file(points, uxd_unit);
    write_udf_file(points, udf_unit);
}
