// The steps of the dialogue's conversion on its pattern record.
#include "run/dialogue_steps.h"

#include <algorithm>
#include <span>

#include "input/dialogue_kind_file.h"
#include "output/rig_file.h"
#include "output/rit_file.h"
#include "output/udf_file.h"
#include "output/uxd_file.h"
#include "pattern/pattern_cells.h"
#include "records/units/failure_report.h"
#include "records/units/unit_lines.h"
#include "records/units/units.h"
#include "run/file_preparation.h"
#include "run/unit_text.h"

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
    // The .rit file is written in two parts, with all of .rig between them;
    // each part is made as a text and put to its unit before the next is made.
    const PatternPoints points = points_of(state.record);
    RecordText text;
    const auto put = [&](void (*write)(const PatternPoints&, RecordText&), int unit) {
        text.clear();
        write(points, text);
        put_text(unit, text);
    };
    put(write_rit_header, rit_unit);
    put(write_rig_file, rig_unit);
    put(write_rit_intensities, rit_unit);
    put(write_uxd_file, uxd_unit);
    put(write_udf_file, udf_unit);
}
