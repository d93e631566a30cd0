// Preparing the files of a pass of the dialogue: NAME.dat opened, the output
// files created empty.
#pragma once

/// The units of the dialogue's four output files (NAME.dat is read from
/// `input_unit`).
inline constexpr int rit_unit = 20;
inline constexpr int uxd_unit = 19;
inline constexpr int rig_unit = 22;
inline constexpr int udf_unit = 23;

/// Reads the base name from the console, opens NAME.dat, then replaces each
/// output file left from an earlier run (announcing it on the console) by a
/// new, empty one, in the order .rit, .uxd, .rig, .udf. NAME.dat comes
/// first, so a missing input file ends the run with nothing deleted or created.
void prepare_output_files();
