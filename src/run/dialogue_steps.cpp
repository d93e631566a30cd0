// The steps of the dialogue's conversion on its pattern record.
#include "run/dialogue_steps.h"

#include "input/read_pattern.h"
#include "output/rig_file.h"
#include "output/rit_file.h"
#include "output/udf_file.h"
#include "output/uxd_file.h"
#include "pattern/dialogue_record.h"
#include "pattern/pattern_cells.h"
#include "records/units/failure_report.h"
#include "records/units/units.h"
#include "run/file_preparation.h"
#include "run/unit_text.h"

namespace {

// The pattern read last waits in the record, with its weights, until the
// next one is read or the combination ends; the last one is then combined
// straight into the record, so that a run of one pattern never touches the
// accumulated pattern. Nothing reads the record or the accumulated pattern
// in between, so the run is the same as if each pattern were folded in as
// soon as it is read.
CombinationWeights waiting_weights;
bool pattern_waiting = false;

// Regridding builds the new intensities here before they replace the old
// ones, which it reads to the end.
float regridded[point_limit];

}  // namespace

void start_combination() {
    clear_accumulated_pattern();
    pattern_waiting = false;
}

void read_and_combine(std::int32_t kind, const CombinationWeights& weights) {
    if (pattern_waiting) combine_pattern(pattern, waiting_weights);
    read_pattern(pattern, kind);
    waiting_weights = weights;
    pattern_waiting = true;
}

void finish_combination() {
    if (pattern_waiting) take_combined_pattern(pattern, waiting_weights);
    pattern_waiting = false;
}

void process_record(const ProcessingSteps& steps) {
    if (!process_pattern(cells_of(pattern), steps, {regridded, {}}))
        report_unit_failure(error_point_limit, console_input_unit);
}

void write_output_files() {
    // The .rit file is written in two parts, with all of .rig between them;
    // each part is made as a text and put to its unit before the next is made.
    const PatternPoints points = points_of(pattern);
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
