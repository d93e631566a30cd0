// The command line: which names to convert, and every answer of the dialogue
// given as an option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/combination.h"
#include "input/input_file.h"
#include "output/output_formats.h"
#include "pattern/pattern.h"
#include "pattern/pattern_cells.h"
#include "processing/processing_steps.h"

/// A pattern file named on the command line, with its input kind.
struct PatternFile {
    std::string name;      // as given, without a kind after it
    std::string argument;  // as given, with its kind if it has one
    KindChoice kind;       // none: the content tells
};

/// What the command line asks for.
struct ConversionRequest {
    std::vector<PatternFile> added;            // read first, in this order
    std::vector<CombinationWeights> weights;   // one for each added pattern
    ProcessingSteps steps;
    FormatSet formats = default_output_formats();  // the files written for each NAME
    std::optional<Wavelengths> wavelengths;    // --wavelength: wins over the file's
    Axis axis = Axis::two_theta;               // --axis: the first column of .xy, .xye and .cif
    int jobs = 0;                              // names converted at once; 0: one per processor
    bool quiet = false;                        // no line for a name that converted, no summary
    bool info = false;                         // show what each NAME holds, as read, and write nothing
    bool json = false;                         // with info: as JSON, one object a line
    std::vector<PatternFile> names;            // each converted on its own
    std::string output_dir;                    // where the output files go; empty: beside each NAME
    std::optional<ColumnChoice> columns;       // of the files read as text columns; none: their header tells
};

/// What reading the command line came to.
enum class CommandLineOutcome { convert, help, version, usage_error };

/// Reads the arguments after the program's name into `request`; on a usage
/// error, `problem` says what is wrong.
CommandLineOutcome read_command_line(const std::vector<std::string_view>& arguments, ConversionRequest& request,
                                     std::string& problem);

/// The usage text of --help, each line ending in LF; its lists of kinds and
/// formats come from their tables.
std::string help_text();

/// The exit status of a command line that cannot be used; no conversion ends with it.
inline constexpr int usage_error_status = 3;

/// The text with each LF made the line end of this system: the command
/// line's own lines are lines of text (the dialogue's records and the
/// failure reports keep CR LF).
std::string text_lines(std::string_view lines);
