// What every reader of an instrument file must give, whatever the bytes: the
// fuzz targets check it after each read and stop the run when it fails.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "input/scans/scan.h"

inline void check_scan_file(const ScanFile& file) {
    const auto fail = [](const char* what) {
        std::fprintf(stderr, "scan check failed: %s\n", what);
        std::abort();
    };
    if (file.problem != ScanFileProblem::none) {
        if (file.message.empty()) fail("a problem without a message");
        return;
    }
    if (file.scans.empty()) fail("no scan and no problem");
    for (const Scan& scan : file.scans) {
        if (!scan.refusal.empty()) continue;
        if (scan.intensity.empty()) fail("a scan without points that is not refused");
        if (scan.angle_per_point && scan.angles.size() != scan.intensity.size()) fail("angles and intensities differ in number");
        if (!scan.angle_per_point && !scan.angles.empty()) fail("angles given with a start and step");
    }
}
