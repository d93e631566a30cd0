// The steps of a conversion on the run's pattern record.
#include "run/conversion_steps.h"

#include "input/read_pattern.h"
#include "input/scans/scan_grid.h"
#include "pattern/point_errors.h"
#include "output/writers.h"
#include "pattern/pattern_record.h"
#include "processing/offset_scale.h"
#include "processing/regrid.h"
#include "processing/sum_points.h"

namespace {

// The pattern read last waits in the record, with its weights, until the
// next one is read or the combination ends; the last one is then combined
// straight into the record, so that a run of one pattern never touches the
// accumulated pattern. Nothing reads the record or the accumulated pattern
// in between, so the run is the same as if each pattern were folded in as
// soon as it is read.
CombinationWeights waiting_weights;
bool pattern_waiting = false;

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

void put_scan_and_combine(const Scan& scan, std::string_view fallback_title, const CombinationWeights& weights) {
    if (pattern_waiting) combine_pattern(pattern, waiting_weights);
    put_scan_on_record(scan, fallback_title, pattern);
    if (scan.error.empty()) set_counting_errors(pattern);
    else set_given_errors(pattern, scan.error);
    waiting_weights = weights;
    pattern_waiting = true;
}

void finish_combination() {
    if (pattern_waiting) take_combined_pattern(pattern, waiting_weights);
    pattern_waiting = false;
}

void process_pattern(const ProcessingSteps& steps) {
    if (steps.constant) add_constant(pattern, *steps.constant);
    if (steps.factor) multiply_by_factor(pattern, *steps.factor);
    if (steps.new_step) regrid_to_step(pattern, *steps.new_step);
    if (steps.group_size != 0) sum_points(pattern, steps.group_size);
}

void write_output_files(OutputFormats formats) {
    // The .rit file is written in two parts, with all of .rig between them.
    struct WritingStep {
        OutputFormat format;
        void (*write)(const PatternRecord&);
    };
    constexpr WritingStep writing_order[] = {
        {OutputFormat::rit, write_rit_header}, {OutputFormat::rig, write_rig_file},
        {OutputFormat::rit, write_rit_intensities}, {OutputFormat::uxd, write_uxd_file},
        {OutputFormat::udf, write_udf_file}, {OutputFormat::xy, write_xy_file},
        {OutputFormat::xye, write_xye_file},
    };
    for (const WritingStep& step : writing_order)
        if (has_format(formats, step.format)) step.write(pattern);
}
