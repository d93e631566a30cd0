// Bruker/Siemens UXD text. Keywords before the first range belong to the
// file (the sample's name); a range gathers the keywords before its data
// (_START or _2THETA, _STEPSIZE, _STEPCOUNT) and its data lines: counts
// after _COUNTS or _CPS, angle-count pairs after _2THETACOUNTS or
// _2THETACPS, and without such a line whatever its first data line shows.
// A keyword after data begins the next range. Of the measurement, a file
// states when it was made (_DATEMEASURED='04-Mar-2010 20:59:14') and a range
// the seconds a step counts (_STEPTIME) and the drive it moves (_DRIVE).
#include "input/scans/uxd_file.h"

#include <optional>

#include "input/scans/number_text.h"
#include "input/scans/stated_date.h"
#include "input/scans/text_lines.h"

namespace {

constexpr std::string_view separators = " \t,";

enum class DataLayout { unknown, counts, pairs };

struct Range {
    std::optional<double> start, two_theta, step;
    std::optional<long long> step_count;
    DataLayout layout = DataLayout::unknown;
    std::string drive;  // the axis that moves (_DRIVE), where the file names it
    std::optional<double> step_time;  // _STEPTIME, where it is a positive number
    Scan scan;
    bool has_data() const { return !scan.intensity.empty(); }
};

// A value without the quotes it may stand in.
std::string_view unquoted(std::string_view value) {
    value = trimmed(value);
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = trimmed(value.substr(1, value.size() - 2));
    return value;
}

bool is_keyword_line(std::string_view line) {
    return line.size() >= 2 && line[0] == '_' && ((line[1] >= 'A' && line[1] <= 'Z') || (line[1] >= '0' && line[1] <= '9'));
}

// True for the drives that scan 2-theta: coupled theta-2theta, 2-theta or
// the detector alone. Others (PHI, CHI, OMEGA, THETA ...) are pole figures,
// rocking curves and the like, not powder patterns.
bool is_two_theta_drive(std::string_view drive) {
    return names_two_theta(drive) || contains_ignoring_case(drive, "COUPLED") ||
           contains_ignoring_case(drive, "DETECTOR");
}

// The range's scan, its start and step settled, or why it cannot be had.
std::optional<std::string> finish_range(Range& range, std::size_t number) {
    Scan& scan = range.scan;
    const std::string which = "range " + std::to_string(number);
    if (range.step_count && *range.step_count != static_cast<long long>(scan.intensity.size()))
        return which + " holds " + std::to_string(scan.intensity.size()) + " points where _STEPCOUNT gives " +
               std::to_string(*range.step_count) + " (the file may be cut short)";
    const std::optional<double> start = range.start ? range.start : range.two_theta;
    if (start && range.step) {
        scan.angle_per_point = false;
        scan.angles.clear();
        scan.start = *start;
        scan.step = *range.step;
    } else if (range.layout == DataLayout::pairs) {
        scan.angle_per_point = true;
    } else {
        return which + " has counts without _START and _STEPSIZE";
    }
    return std::nullopt;
}

}  // namespace

bool looks_like_uxd(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.empty() || line.front() == ';') continue;
        return is_keyword_line(line) && looks_like_text(bytes);
    }
    return false;
}

ScanFile read_uxd_file(std::string_view bytes) {
    if (!looks_like_uxd(bytes)) return wrong_kind_file("no UXD keyword line");
    bytes = without_byte_order_mark(bytes);
    ScanFile file;
    std::string title;
    std::string date;
    std::optional<double> alpha1, alpha2, ratio;
    std::vector<Range> ranges(1);
    TextLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        line = trimmed(line);
        if (line.empty() || line.front() == ';') continue;
        const std::string where = "line " + std::to_string(lines.number());
        if (line.front() == '_') {
            if (ranges.back().has_data()) ranges.emplace_back();
            Range& range = ranges.back();
            const std::size_t equals = line.find('=');
            const std::string_view key = trimmed(line.substr(0, equals));
            const std::string_view value = equals == std::string_view::npos ? "" : unquoted(line.substr(equals + 1));
            auto number = [&](std::optional<double>& into) {
                double read;
                if (!read_double(value, read)) return false;
                into = read;
                return true;
            };
            bool good = true;
            if (key == "_SAMPLE") {
                if (title.empty()) title = std::string(value);
            } else if (key == "_WL1" || key == "_WL2" || key == "_WLRATIO") {
                // The wavelengths, in angstrom, and their ratio: kept where
                // they are numbers above 0.
                double read;
                if (read_double(value, read) && read > 0.0)
                    (key == "_WL1" ? alpha1 : key == "_WL2" ? alpha2 : ratio) = read;
            } else if (key == "_DRIVE") {
                range.drive = std::string(value);
            } else if (key == "_DATEMEASURED") {
                if (date.empty()) date = stated_date(value);
            } else if (key == "_STEPTIME") {
                // Only said of the scan: a value that is not a time is passed over.
                double read;
                if (read_double(value, read) && read > 0.0) range.step_time = read;
            } else if (key == "_START") {
                good = number(range.start);
            } else if (key == "_2THETA") {
                good = number(range.two_theta);
            } else if (key == "_STEPSIZE") {
                good = number(range.step);
            } else if (key == "_STEPCOUNT") {
                long long count;
                good = read_int(value, count) && count >= 0;
                range.step_count = count;
            } else if (key == "_COUNTS" || key == "_CPS") {
                range.layout = DataLayout::counts;
            } else if (key == "_2THETACOUNTS" || key == "_2THETACPS" || key == "_THETACOUNTS" ||
                       key == "_THETACPS") {
                range.layout = DataLayout::pairs;
            }
            if (!good)
                return damaged_file(where + ": " + std::string(key) + " is not followed by a number");
            continue;
        }
        // A data line: numbers only.
        std::string_view fields[2];
        const std::size_t count = split_fields(line, separators, fields, 2);
        Range& range = ranges.back();
        if (range.layout == DataLayout::unknown) range.layout = count == 2 ? DataLayout::pairs : DataLayout::counts;
        if (range.layout == DataLayout::pairs) {
            double angle;
            float intensity;
            if (count != 2 || !read_double(fields[0], angle) || !read_float(fields[1], intensity))
                return damaged_file(where + " is not an angle and a count");
            range.scan.angles.push_back(angle);
            range.scan.intensity.push_back(intensity);
        } else {
            std::string_view all[64];
            const std::size_t n = split_fields(line, separators, all, 64);
            if (n > 64) return damaged_file(where + " holds too many counts");
            for (std::size_t k = 0; k < n; ++k) {
                float intensity;
                if (!read_float(all[k], intensity)) return damaged_file(where + " is not counts");
                range.scan.intensity.push_back(intensity);
            }
        }
    }
    // Keywords after the last data belong to no range.
    if (ranges.size() > 1 && !ranges.back().has_data() && !ranges.back().step_count) ranges.pop_back();
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        if (!ranges[k].has_data() && !ranges[k].step_count)
            return damaged_file("no data");
        if (std::optional<std::string> wrong = finish_range(ranges[k], k + 1))
            return damaged_file(*wrong);
        ranges[k].scan.title = title;
        ranges[k].scan.metadata.sample_name = title;
        ranges[k].scan.metadata.scan_axis = ranges[k].drive;
        ranges[k].scan.metadata.date = date;
        ranges[k].scan.metadata.time_per_step = ranges[k].step_time;
        if (alpha1) ranges[k].scan.wavelengths = stored_wavelengths(*alpha1, alpha2, ratio);
        if (!ranges[k].drive.empty() && !is_two_theta_drive(ranges[k].drive))
            ranges[k].scan.refusal =
                "range " + std::to_string(k + 1) + ": a scan of " + ranges[k].drive + " (_DRIVE), not of 2-theta";
        file.scans.push_back(std::move(ranges[k].scan));
    }
    return file;
}
