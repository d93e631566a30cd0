// Converting one NAME of the command line in this process.
#pragma once

#include <string>
#include <string_view>

#include "run/command_line.h"

/// The file NAME stands for: NAME itself when its last part has an
/// extension, else NAME.dat.
std::string input_file_of(std::string_view name);

/// Converts NAME as the request asks, writes one line saying what was written
/// (unless quiet) and ends the run; a failure ends it with its report line,
/// without the call-stack listing, and a file that cannot be converted with
/// its refusal, before any output file is touched.
[[noreturn]] void convert_name(const ConversionRequest& request, const PatternFile& name);
