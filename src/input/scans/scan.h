// One scan of an instrument or text file, as its reader found it: the values
// the file stores, before they are put on the pattern record's grid.
//
// Every reader of a file kind takes the whole file as bytes and gives a
// ScanFile: the scans in the file's order, or the one problem that stops the
// file from being read at all. Readers never touch the pattern record, the
// units or the console; the caller decides what a problem or a refused scan
// means for the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/scans/scan_metadata.h"
#include "pattern/pattern.h"

/// One scan: its angles, its intensities as stored, and its title.
struct Scan {
    std::string title;             // the sample's name or identifier as stored; empty when the file has none
    bool angle_per_point = false;  // false: start and step as stored; true: `angles` holds one per point
    double start = 0.0;
    double step = 0.0;
    std::vector<double> angles;    // when angle_per_point: the angle of each intensity, in order
    std::vector<float> intensity;  // as stored (counts are not divided by the counting time)
    std::vector<float> error;      // each intensity's error where the file has an error column; else empty
    std::string refusal;           // not empty: this scan cannot be converted, and why (names the scan)
    std::string passed_over;       // not empty: records after the scan's points that were not read, how
                                   // many and why (names the scan)
    std::optional<Wavelengths> wavelengths;  // where the file gives them
    ScanMetadata metadata;                   // what the file states of the measurement
};

/// Why a whole file could not be read.
enum class ScanFileProblem {
    none,
    wrong_kind,  // the content is not of the kind the reader reads
    damaged,     // of the kind, but truncated, inconsistent or beyond a cap
    ambiguous,   // of the kind, but it cannot be read without guessing what it means
};

/// What a reader made of a file.
struct ScanFile {
    std::vector<Scan> scans;
    ScanFileProblem problem = ScanFileProblem::none;
    std::string message;  // when problem is not none: what is wrong, in a few plain words
    bool ambiguous = false;  // the content may also be of a kind that is read only when named
};

/// A file whose content is not of the kind its reader reads; `message` says why.
inline ScanFile wrong_kind_file(std::string message) {
    ScanFile file;
    file.problem = ScanFileProblem::wrong_kind;
    file.message = std::move(message);
    return file;
}

/// A file of the kind that cannot be read; `message` says what is wrong.
inline ScanFile damaged_file(std::string message) {
    ScanFile file;
    file.problem = ScanFileProblem::damaged;
    file.message = std::move(message);
    return file;
}
