// Writing a scan value as a file of one format, to bytes or to a path, with
// the command line's checks: a format that needs the wavelength is not
// written without one, a layout that cannot hold the scan is refused with
// its reason, and the layouts of an even grid refuse uneven angles and an
// axis other than 2-theta.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/scan_data.h"
#include "output/output_formats.h"
#include "records/errors/failure.h"

/// Why a format is not written for a pattern, as the command line groups
/// such reasons: no wavelength where the format or its axis needs one, or a
/// layout that cannot hold the pattern.
struct FormatRefusal {
    bool no_wavelength = false;
    LayoutProblem problem;  // when not no_wavelength
};
std::optional<FormatRefusal> format_refusal(const OutputFormatInfo& format, const PatternPoints& points,
                                            const ValueRange& range);

/// Rough size of a file of the pattern, so that its text grows in few steps.
inline std::size_t expected_file_size(const Pattern& pattern) {
    return static_cast<std::size_t>(pattern.n) * 32 + 1024;
}

/// The format a word names (any case), or null.
const OutputFormatInfo* find_format(std::string_view word);

/// How to write.
struct WriteRequest {
    const OutputFormatInfo* format = nullptr;
    Axis axis = Axis::two_theta;
    std::string_view parameter_file;  // an instrument parameter file written beside, for GSAS headers to name
};

/// The file's bytes, in `bytes` (cleared first), or why it is not written.
std::optional<Failure> write_scan_bytes(const ScanData& scan, const WriteRequest& request, std::string& bytes);

/// The same bytes put at `path`: written under a temporary name in its
/// folder, then put in the place of any old file, so that an old file is
/// replaced whole or not at all. `bytes` is the work space.
std::optional<Failure> write_scan_file(const ScanData& scan, const WriteRequest& request, std::string_view path,
                                       std::string& bytes);
