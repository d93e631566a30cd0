// What a file states about how and when a scan was measured, beside its
// points: for callers that show or keep it with the data. Each field is
// empty (or absent) where the file does not state it; nothing is guessed.
#pragma once

#include <optional>
#include <string>

/// The measurement's facts as the file states them.
struct ScanMetadata {
    std::optional<double> time_per_step;  // the seconds each step counts
    std::string sample_name;              // the sample's name or identifier
    std::string scan_axis;                // the axis or drive scanned, as the file names it ("2Theta", "Gonio", ...)
    std::string date;                     // when the scan was measured: ISO 8601 where the file's own form
                                          // converts to it without loss, else as the file writes it
    std::string instrument;               // the diffractometer or instrument, as the file names it
};

/// The metadata with each text as UTF-8, decoded as decoded_title decodes a
/// title (a byte of an 8-bit code page as its Latin-1 character).
ScanMetadata decoded_metadata(ScanMetadata metadata);
