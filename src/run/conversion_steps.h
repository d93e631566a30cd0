// The steps of a conversion on the run's pattern record, in the order every
// run takes them: the dialogue and the command line run these same steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "input/accumulation.h"
#include "run/output_formats.h"
#include "input/scans/scan.h"

/// Sets the state at the start of a conversion: nothing accumulated.
void start_combination();
/// Reads the pattern of the input file open on unit 21 in `kind`, closes the
/// unit, and folds the pattern into the combination with `weights`.
void read_and_combine(std::int32_t kind, const CombinationWeights& weights);
/// Puts the scan on the pattern record (its title, else `fallback_title`)
/// and folds it into the combination with `weights`, as read_and_combine
/// does for a file of the dialogue's kinds.
void put_scan_and_combine(const Scan& scan, std::string_view fallback_title, const CombinationWeights& weights);
/// Ends the combination: the pattern record takes the combined intensities.
void finish_combination();

/// The optional processing steps; a step without a value is skipped.
struct ProcessingSteps {
    std::optional<float> constant;  // added to every intensity
    std::optional<float> factor;    // every intensity multiplied by it
    std::optional<float> new_step;  // regridded to this step
    std::int32_t group_size = 0;    // points summed in groups of this size; 0 for none
};
/// Runs the steps asked for, in the order constant, factor, new step, groups.
void process_pattern(const ProcessingSteps& steps);

/// Writes the output files of the chosen formats from the pattern record, in
/// the order the files are always written: the .rit header, .rig, the .rit
/// intensities, .uxd, .udf, then .xy and .xye.
void write_output_files(OutputFormats formats = default_output_formats);
