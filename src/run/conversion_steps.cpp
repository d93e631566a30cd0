// The steps of a conversion on the run's pattern record.
#include "run/conversion_steps.h"

#include "input/read_pattern.h"
#include "output/writers.h"
#include "pattern/pattern_record.h"
#include "processing/offset_scale.h"
#include "processing/regrid.h"
#include "processing/sum_points.h"

void start_combination() { clear_accumulated_pattern(); }

void read_and_combine(std::int32_t kind, const CombinationWeights& weights) {
    read_pattern(pattern, kind);
    combine_pattern(pattern, weights);
}

void finish_combination() { take_accumulated_pattern(pattern); }

void process_pattern(const ProcessingSteps& steps) {
    if (steps.constant) add_constant(pattern, *steps.constant);
    if (steps.factor) multiply_by_factor(pattern, *steps.factor);
    if (steps.new_step) regrid_to_step(pattern, *steps.new_step);
    if (steps.group_size != 0) sum_points(pattern, steps.group_size);
}

void write_output_files() {
    write_rit_header(pattern);
    write_rig_file(pattern);
    write_rit_intensities(pattern);
    write_uxd_file(pattern);
    write_udf_file(pattern);
}
