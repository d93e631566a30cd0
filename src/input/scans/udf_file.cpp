// Philips UDF. Each keyword record is a name, its values after commas, and
// ",/" at its end; "RawScan" begins the counts, separated by commas and
// blanks over any number of lines, and a "/" ends them. The angle range and
// the step give the grid; a last record filled up with zeros, as some
// programs write it, is left out.
#include "input/scans/udf_file.h"

#include <optional>

#include "input/scans/number_text.h"
#include "input/scans/stored_grid.h"
#include "input/scans/text_lines.h"

namespace {

// A keyword record starts with an ASCII letter, holds a comma somewhere and ends in '/'; the comma
// may stand anywhere, so "A,b/" passes as well as "Name,1,/".
bool is_keyword_record(std::string_view line) {
    if (line.empty() || !((line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z'))) return false;
    return line.find(',') != std::string_view::npos && line.ends_with('/');
}

// The counts' header, bare or followed by a comma; the counts themselves are read from the lines
// after it.
bool is_raw_scan(std::string_view line) { return line == "RawScan" || line.starts_with("RawScan,"); }

}  // namespace

bool looks_like_udf(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    bool first = true;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        // RawScan needs at least one keyword record before it, and the pass over every byte for
        // control characters runs only once the lines have the shape of UDF.
        if (is_raw_scan(line)) return !first && looks_like_text(bytes);
        if (!is_keyword_record(line)) return false;
        first = false;
    }
    return false;
}

ScanFile read_udf_file(std::string_view bytes) {
    if (!looks_like_udf(bytes)) return wrong_kind_file("no UDF keyword records and RawScan");
    bytes = without_byte_order_mark(bytes);
    Scan scan;
    std::optional<double> start, end, step;
    std::string step_text;
    TextLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        if (is_raw_scan(line)) break;
        // Name, values..., "/"
        line.remove_suffix(1);
        std::string_view fields[4];
        // Only the key and up to three values are kept; keys not tested below are passed over with
        // good left true.
        const std::size_t count = split_fields(line, ",", fields, 4);
        const std::string_view key = trimmed(fields[0]);
        auto number = [&](std::size_t k, std::optional<double>& into) {
            double value;
            if (count <= k || !read_double(trimmed(fields[k]), value)) return false;
            into = value;
            return true;
        };
        bool good = true;
        if (key == "SampleIdent") {
            if (count > 1) scan.title = std::string(trimmed(fields[1]));
        } else if (key == "DataAngleRange") {
            good = number(1, start) && number(2, end);
        } else if (key == "ScanStepSize") {
            good = number(1, step);
            // The step's printed text is kept so stored_step can tell whether a finer step worked
            // out from the range prints the same.
            if (good) step_text = std::string(trimmed(fields[1]));
        }
        if (!good)
            return damaged_file("line " + std::to_string(lines.number()) + ": " + std::string(key) +
                                " holds no number");
    }
    if (!start || !end || !step) return damaged_file("DataAngleRange or ScanStepSize is missing");

    // The counts, up to the "/".
    bool closed = false;
    while (!closed && lines.next(line)) {
        const std::size_t slash = line.find('/');
        if (slash != std::string_view::npos) {
            // Counts before the slash on its line are still read; lines after it are never looked
            // at.
            line = line.substr(0, slash);
            closed = true;
        }
        std::string_view at = line;
        for (;;) {
            std::string_view field[1];
            const std::size_t count = split_fields(at, " \t,", field, 1);
            if (count == 0) break;
            float intensity;
            if (!read_float(field[0], intensity))
                return damaged_file("line " + std::to_string(lines.number()) + " holds '" + std::string(field[0]) +
                                    "' among the counts");
            scan.intensity.push_back(intensity);
            // Moves past the token just read, measured from the start of at, so the next split
            // begins after it.
            at = at.substr(static_cast<std::size_t>(field[0].data() + field[0].size() - at.data()));
        }
    }
    if (!closed) return damaged_file("the counts after RawScan end without their closing '/'");

    // With eight values a record: if the range and step give 6 points and 8 were read whose last
    // two are zero, 6 are kept; any other mix keeps all.
    scan.intensity.resize(stored_point_count(*start, *end, *step, scan.intensity, 8));
    scan.metadata.sample_name = scan.title;
    scan.start = *start;
    // Called after the resize, as the finer step is worked out from the point count that remains.
    scan.step = stored_step(*start, *end, step_text, *step, scan.intensity.size());
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
