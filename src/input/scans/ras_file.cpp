// Rigaku RAS files: see ras_file.h.
//
//   *RAS_DATA_START
//   *RAS_HEADER_START
//   *FILE_SAMPLE "name"
//   *MEAS_SCAN_AXIS_X "TwoThetaOmega"
//   *HW_XG_WAVE_LENGTH_ALPHA1 "1.540593"     (and _ALPHA2, in angstrom)
//   ...
//   *RAS_HEADER_END
//   *RAS_INT_START
//   10.0000 1234 1.0000
//   ...
//   *RAS_INT_END
//   (more blocks)
//   *RAS_DATA_END
// A block whose scan axis is not 2-theta (an omega scan, say) is refused by
// number; a file that ends before *RAS_DATA_END is damaged.
#include "input/scans/ras_file.h"

#include <optional>
#include <string>

#include "input/scans/number_text.h"
#include "input/scans/rigaku_rows.h"
#include "input/scans/text_lines.h"

namespace {

/// The value of a header line `*KEY "value"` (or `*KEY value`).
std::string_view header_value(std::string_view line, std::string_view key) {
    // The key is cut off by its length alone, so the caller must already know the line begins with
    // it; quotes go only when both ends hold one, and the inner text is trimmed again, so `*KEY "
    // x "` gives "x".
    std::string_view value = trimmed_text(line.substr(key.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return trimmed_text(value);
}

// A block whose header names no scan axis is taken as a 2-theta scan rather than refused.
bool is_two_theta_axis(std::string_view axis) { return axis.empty() || names_two_theta(axis); }

/// The wavelength of a header line, kept where it is a positive number.
void read_wavelength(std::string_view line, std::string_view key, std::optional<double>& kept) {
    double value = 0.0;
    // A value that is not a number, or is zero or negative, leaves what was kept before; a later
    // valid line of the same key replaces it.
    if (read_double(header_value(line, key), value) && value > 0.0) kept = value;
}

/// K-alpha1 alone, or with K-alpha2 (the file gives no ratio).
std::optional<Wavelengths> wavelengths_of(std::optional<double> alpha1, std::optional<double> alpha2) {
    if (!alpha1) return std::nullopt;
    // An alpha2 equal to alpha1 is kept as one line: both "1.540593" give a single wavelength, not
    // a doublet.
    if (!alpha2 || *alpha2 == *alpha1) return stored_wavelengths(*alpha1);
    return stored_wavelengths(*alpha1, alpha2);
}

}  // namespace

bool looks_like_ras(std::string_view bytes) {
    return without_byte_order_mark(bytes).starts_with("*RAS_DATA_START");
}

ScanFile read_ras_file(std::string_view bytes) {
    if (!looks_like_ras(bytes)) return wrong_kind_file("not a RAS file");
    const std::string_view text = without_byte_order_mark(bytes);
    ScanFile file;
    Scan scan;
    std::string_view axis;
    std::optional<double> alpha1;
    std::optional<double> alpha2;
    bool in_data = false;
    bool in_block = false;
    bool ended = false;
    std::size_t line_number = 0;
    // The loop ends at *RAS_DATA_END, so nothing after it is read. line_number counts blank lines
    // too, so messages name the file's own line.
    for (std::size_t at = 0; at < text.size() && !ended;) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed_text(text.substr(at, end - at));
        at = end + 1;
        ++line_number;
        // Inside a block's data only *RAS_INT_END and rows of numbers may stand; any other text, a
        // header key included, makes the file damaged.
        if (in_data) {
            if (line == "*RAS_INT_END") {
                in_data = false;
                in_block = false;
                const std::string scan_name = "scan " + std::to_string(file.scans.size() + 1);
                if (!is_two_theta_axis(axis)) {
                    scan.refusal = scan_name + ": a scan of " + std::string(axis) + ", not of 2-theta";
                } else if (scan.intensity.empty()) {
                    scan.refusal = scan_name + " holds no points";
                }
                // A refused scan still takes its place in the file, so the scans after it keep
                // their numbers, but its points are dropped.
                if (!scan.refusal.empty()) {
                    scan.angles.clear();
                    scan.intensity.clear();
                }
                // The wavelengths, axis and title are attached only at the block's end, from
                // whatever its header lines set.
                scan.wavelengths = wavelengths_of(alpha1, alpha2);
                scan.metadata.sample_name = scan.title;
                scan.metadata.scan_axis = axis;
                file.scans.push_back(std::move(scan));
                // The scan and axis are cleared, and in_block is false, so a second *RAS_INT_START
                // without a new header is refused.
                scan = Scan{};
                axis = {};
                continue;
            }
            if (line.empty()) continue;
            double angle = 0.0;
            float intensity = 0.0f;
            if (!read_rigaku_row(line, angle, intensity)) {
                return damaged_file("line " + std::to_string(line_number) + " is not a row of numbers");
            }
            scan.angles.push_back(angle);
            scan.intensity.push_back(intensity);
        } else if (line == "*RAS_HEADER_START") {
            // Each header starts a new scan and forgets the last block's axis and wavelengths, so
            // no value carries over into the next block.
            in_block = true;
            scan = Scan{};
            scan.angle_per_point = true;
            axis = {};
            alpha1.reset();
            alpha2.reset();
        } else if (line == "*RAS_INT_START") {
            // Rows are read only after a header: in_block is false before the first header and
            // after each *RAS_INT_END.
            if (!in_block)
                return damaged_file("line " + std::to_string(line_number) + ": data with no header before them");
            in_data = true;
        } else if (line == "*RAS_DATA_END") {
            ended = true;
        } else if (line.starts_with("*FILE_SAMPLE ") || line == "*FILE_SAMPLE") {
            // A bare *FILE_SAMPLE gives an empty title.
            scan.title = header_value(line, "*FILE_SAMPLE");
        } else if (line.starts_with("*MEAS_SCAN_AXIS_X ")) {
            axis = header_value(line, "*MEAS_SCAN_AXIS_X");
        } else if (line.starts_with("*HW_XG_WAVE_LENGTH_ALPHA1 ")) {
            read_wavelength(line, "*HW_XG_WAVE_LENGTH_ALPHA1", alpha1);
        } else if (line.starts_with("*HW_XG_WAVE_LENGTH_ALPHA2 ")) {
            read_wavelength(line, "*HW_XG_WAVE_LENGTH_ALPHA2", alpha2);
        }
    }
    // Only a file that reaches *RAS_DATA_END is read; the message tells apart an end inside a
    // block's rows from one elsewhere.
    if (!ended) return damaged_file(in_data ? "cut short in the data of a scan" : "cut short: no *RAS_DATA_END");
    // A file with its start and end lines but no complete block holds nothing to read.
    if (file.scans.empty()) return damaged_file("no scan");
    return file;
}
