// Preparing the files of a pass: NAME.dat opened, the output files created empty.
#pragma once

#include <span>
#include <string_view>

/// The five file names of a pass, as open_unit takes them.
struct PassFileNames {
    std::string_view input;  // NAME.dat
    std::string_view rit, uxd, rig, udf;
};

/// An output file of a pass: its name, as open_unit takes it, and its unit.
struct OutputFileName {
    std::string_view name;
    int unit;
};

/// Opens the input file, then replaces each output file, in the order given,
/// as open_pass_files does.
void open_input_and_output_files(std::string_view input, std::span<const OutputFileName> outputs,
                                 bool announce_old_files);
/// Opens NAME.dat, then replaces each output file left from an earlier run
/// (announcing it on the console when `announce_old_files`) by a new, empty
/// one. NAME.dat comes first, so a missing input file ends the run with
/// nothing deleted or created.
void open_pass_files(const PassFileNames& names, bool announce_old_files);
/// Reads the base name from the console and opens its files, announcing old ones.
void prepare_output_files();
