// Reading a named file of a kind told from its content (or named on the
// command line) into scans on even grids, refusing it whole when it cannot
// be converted.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "input/scans/scan.h"
#include "input/scans/scan_kinds.h"

/// No file beyond this size is read: far more than 40000 points take in
/// any kind, and small enough to hold in memory.
inline constexpr std::size_t scan_file_size_limit = std::size_t{256} << 20;

/// How a scan file is to be read.
struct ScanFileRequest {
    std::string_view name;          // as the system is asked for it
    std::string_view shown;         // as refusals name it: as the user gave it
    const ScanKind* kind = nullptr; // the kind named; null: told from the content
    bool added = false;             // an --add file, which must hold one scan
    std::optional<float> new_step;  // regrids uneven angles when given
};

/// The file's scans in its order, each on an even grid, but for those the
/// reader refused: their `refusal` says why, a line on the error stream says
/// they are left out, and the caller passes over them. Or the end of the run:
/// a file that cannot be opened or read gets the report its open or read on
/// unit 21 would give; more than 40000 points the point-limit report;
/// anything else, a file of no scan to convert included, its refusal.
/// `regridded` is set when any scan was interpolated onto the new step's grid.
std::vector<Scan> read_scan_file(const ScanFileRequest& request, bool& regridded);
