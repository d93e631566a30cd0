// Converting one NAME of the command line in this process.
#pragma once

#include <string>
#include <string_view>

#include "run/command_line.h"

/// NAME without the .dat it may end in: the base of its output files.
std::string_view base_of(std::string_view name);
/// The pattern file a NAME or an --add FILE stands for: NAME.dat, whether or
/// not NAME ends in .dat.
std::string pattern_file_name(std::string_view name);

/// Converts NAME as the request asks, writes one line saying what was written
/// (unless quiet) and ends the run; a failure ends it with its report line,
/// without the call-stack listing.
[[noreturn]] void convert_name(const ConversionRequest& request, const PatternFile& name);
