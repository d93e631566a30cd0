// Preparing the files of a pass: NAME.dat opened, the four output files created empty.
#pragma once

#include <string_view>

/// The five file names of a pass, as open_unit takes them.
struct PassFileNames {
    std::string_view input;  // NAME.dat
    std::string_view rit, uxd, rig, udf;
};

/// Opens NAME.dat, then replaces each output file left from an earlier run
/// (announcing it on the console when `announce_old_files`) by a new, empty
/// one. NAME.dat comes first, so a missing input file ends the run with
/// nothing deleted or created.
void open_pass_files(const PassFileNames& names, bool announce_old_files);
/// Replaces each of the four output files left from an earlier run (announcing
/// it on the console when `announce_old_files`) by a new, empty one.
void open_output_files(const PassFileNames& names, bool announce_old_files);
/// Reads the base name from the console and opens its files, announcing old ones.
void prepare_output_files();
