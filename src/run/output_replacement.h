// Replacing the output files of a NAME only by a complete new set: the new
// files are written under temporary names in the same folder and put in the
// place of the old ones once every one is written and closed.
#pragma once

#include <span>

#include "run/file_preparation.h"

/// Checks each old output file as deleting it would (one marked read-only ends
/// the run with 46), and changes nothing.
void check_old_outputs(std::span<const OutputFileName> outputs);
/// Connects the output units to new, empty files under temporary names, in
/// the folder of each output. Until they are put in place, a run that ends by
/// a failure or a console event removes them.
void open_temporary_outputs(std::span<const OutputFileName> outputs);
/// Closes the output units; their files wait under their temporary names.
void close_temporary_outputs(std::span<const OutputFileName> outputs);
/// Puts every file written under a temporary name in the place of its old
/// output; a replacement that fails ends the run with 28.
void put_outputs_in_place();
