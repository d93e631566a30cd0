// The dialogue: the conversion run from the banner to the stop.
#pragma once

/// The program: banner, patterns, processing, output files, closing lines, stop.
[[noreturn]] void run_conversion();
