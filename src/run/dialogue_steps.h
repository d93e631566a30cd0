// The steps of the dialogue's conversion on its pattern record, in the order
// every conversion takes them.
#pragma once

#include <cstdint>

#include "input/combination.h"
#include "processing/processing_steps.h"
#include "run/dialogue_state.h"

/// Sets the state at the start of a conversion: nothing combined.
void start_combination(DialogueState& state);
/// Reads the pattern of the input file open on unit 21 in `kind` into the
/// record, over the pattern read before, and closes the unit. A failure of
/// the read ends the run with its report on unit 21.
void read_pattern_file(DialogueState& state, std::int32_t kind);
/// Folds the pattern waiting in the record into the combination, then reads
/// the next one as read_pattern_file does; it waits with `weights`.
void read_and_combine(DialogueState& state, std::int32_t kind, const CombinationWeights& weights);
/// Ends the combination: the pattern record takes the combined intensities.
void finish_combination(DialogueState& state);

/// Runs the steps asked for on the record, in the order constant, factor,
/// new step, groups; summing into more groups than the record holds ends the
/// run with the point-limit report on the console input, where the group
/// size came from.
void process_record(DialogueState& state, const ProcessingSteps& steps);

/// Writes the four output files from the pattern record, in the order the
/// files are always written: the .rit header, .rig, the .rit intensities,
/// .uxd, .udf.
void write_output_files(const DialogueState& state);
