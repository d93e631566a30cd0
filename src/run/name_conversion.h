// Converting one NAME of the command line in this process.
#pragma once

#include "run/command_line.h"

/// Converts NAME as the request asks, writes one line saying what was written
/// (unless quiet) and ends the run; a failure ends it with its report line,
/// without the call-stack listing.
[[noreturn]] void convert_name(const ConversionRequest& request, const PatternFile& name);
