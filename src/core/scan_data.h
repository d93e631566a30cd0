// One scan as the library hands it over: its pattern on the grid of its
// angles, the angles themselves where they lie on no even grid, and what
// the file said of it. A value that owns its data; copies are independent.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "input/scans/scan_metadata.h"
#include "pattern/pattern.h"

struct ScanData {
    Pattern pattern;              // every array as long as its points; errors always carried
    std::vector<double> angles;   // uneven angles, each point's as read; empty: start + i * step
    std::string kind;             // the kind word of its file
    std::size_t index = 1;        // its place in its file, from 1
    bool error_column = false;    // the file gives each point's error (else they are those of counts)
    std::string source;           // the file as named, and ", scan K" in a file of several: for the plot
    std::string where;            // "FILE: ", or "FILE: scan K: " in a file of several: begins its messages
    ScanMetadata metadata;        // what the file states of the measurement

    bool uneven() const { return !angles.empty(); }
};
