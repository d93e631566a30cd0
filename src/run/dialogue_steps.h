// The steps of the dialogue's conversion on its pattern record, in the order
// every conversion takes them.
#pragma once

#include <cstdint>

#include "input/accumulation.h"
#include "processing/processing_steps.h"

/// Sets the state at the start of a conversion: nothing accumulated.
void start_combination();
/// Reads the pattern of the input file open on unit 21 in `kind`, closes the
/// unit, and folds the pattern into the combination with `weights`.
void read_and_combine(std::int32_t kind, const CombinationWeights& weights);
/// Ends the combination: the pattern record takes the combined intensities.
void finish_combination();

/// Runs the steps asked for on the record, in the order constant, factor,
/// new step, groups; summing into more groups than the record holds ends the
/// run with the point-limit report on the console input, where the group
/// size came from.
void process_record(const ProcessingSteps& steps);

/// Writes the four output files from the pattern record, in the order the
/// files are always written: the .rit header, .rig, the .rit intensities,
/// .uxd, .udf.
void write_output_files();
