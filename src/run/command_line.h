// The command line: which names to convert, and every answer of the dialogue
// given as an option.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/accumulation.h"
#include "run/conversion_steps.h"

/// A pattern read before NAME and combined with it.
struct AddedPattern {
    std::string name;
    std::int32_t kind = 0;
};

/// What the command line asks for.
struct ConversionRequest {
    std::int32_t kind = 0;                     // the input kind of each NAME
    std::vector<AddedPattern> added;           // read first, in this order
    std::vector<CombinationWeights> weights;   // one for each added pattern
    ProcessingSteps steps;
    int jobs = 0;                              // names converted at once; 0: one per processor
    bool quiet = false;                        // no line for a name that converted
    bool worker = false;                       // convert the one NAME in this process
    std::vector<std::string> names;
    std::vector<std::string> option_arguments; // the arguments that are not names, as given
};

/// What reading the command line came to.
enum class CommandLineOutcome { convert, help, version, usage_error };

/// Reads the arguments after the program's name into `request`; on a usage
/// error, `problem` says what is wrong.
CommandLineOutcome read_command_line(const std::vector<std::string_view>& arguments, ConversionRequest& request,
                                     std::string& problem);

/// The usage text of --help, with its line ends.
std::string_view help_text();
