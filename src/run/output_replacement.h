// Replacing the four output files of a NAME only by a complete new set: the
// new files are written under temporary names in the same folder and put in
// the place of the old ones once all four are written and closed.
#pragma once

#include <array>
#include <string>

/// The four output files of a NAME, .rit, .uxd, .rig and .udf, as the system
/// is to be asked for them.
using OutputNames = std::array<std::string, 4>;

/// Checks each old output file as deleting it would (one marked read-only ends
/// the run with 46), and changes nothing.
void check_old_outputs(const OutputNames& outputs);
/// Connects the four output units to new, empty files under temporary names,
/// in the folder of the outputs. Until they are put in place, a run that ends
/// by a failure or a console event removes them.
void open_temporary_outputs(const OutputNames& outputs);
/// Closes the four output units and puts their files in the place of the old
/// outputs; a close or a replacement that fails ends the run with 28.
void put_outputs_in_place();
