// Converting one NAME of the command line in this process.
#pragma once

#include <string>
#include <string_view>

#include "run/command_line.h"

/// The file NAME stands for: NAME itself when its last part has an
/// extension, else NAME.dat.
std::string input_file_of(std::string_view name);

/// Converts NAME as the request asks and writes one line saying what was
/// written (unless quiet). A failure ends the run with its report line,
/// without the call-stack listing, and a file that cannot be converted with
/// its refusal, before any output file is touched; a file of several scans
/// some of which were left out ends it once the others are written. The
/// units it used are left for the end of the run to close.
void convert_name(const ConversionRequest& request, const PatternFile& name);
