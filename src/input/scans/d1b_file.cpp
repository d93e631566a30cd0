// The ILL's old D1B layout: see d1b_file.h.
#include "input/scans/d1b_file.h"

#include <string>

#include "input/scans/counter_fields.h"
#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

// The count is 8 columns wide, so each field is 10 columns, and ten fields fill 100 columns.
constexpr std::size_t count_width = 8;

// The header: title, start, step and the number of points.
struct Header {
    std::string_view title;
    double start = 0.0;
    double step = 0.0;
    std::size_t points = 0;
};

// The five header lines, or nothing when they are not of the layout.
std::optional<Header> read_header(TextLines& lines) {
    std::string_view line;
    Header header;
    // The first and third lines are skipped, the second is kept as the title, and the fourth holds
    // the numbers.
    if (!lines.next(line) || !lines.next(header.title) || !lines.next(line) || !lines.next(line)) return std::nullopt;
    double monitor = 0.0;
    // The monitor is read only to prove that the line is of the layout, and is then dropped.
    // Offsets count from 0, so 23 is column 24. `!(step > 0.0)` also refuses NaN.
    if (!read_double(fixed_field(line, 0, 13), monitor) || !read_double(fixed_field(line, 23, 8), header.start) ||
        !read_double(fixed_field(line, 76, 9), header.step) || !(header.step > 0.0))
        return std::nullopt;
    long long points = 0;
    if (!lines.next(line) || !read_int(fixed_field(line, 0, 4), points) || points < 1) return std::nullopt;
    header.points = static_cast<std::size_t>(points);
    return header;
}

}  // namespace

bool looks_like_d1b(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    return read_header(lines) && lines.next(line) && read_counter_fields(line, count_width) &&
           looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size()));
}

ScanFile read_d1b_file(std::string_view bytes) {
    if (!looks_like_d1b(bytes))
        return wrong_kind_file("no start and step in columns 24 to 31 and 77 to 85 of line 4, point count on line 5 "
                               "and counter and count fields on line 6");
    bytes = without_byte_order_mark(bytes);
    // Detection tested only the first six lines, so the whole file is tested here.
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    TextLines lines(bytes);
    // read_header succeeded on these same bytes inside looks_like_d1b, so the value is there.
    const Header header = *read_header(lines);
    Scan scan;
    scan.title = std::string(trimmed(header.title));
    scan.start = header.start;
    scan.step = header.step;

    std::string_view line;
    // Reading stops once the stated points are in, which leaves the end mark to the loop after
    // this one.
    while (scan.intensity.size() < header.points && lines.next(line)) {
        if (trimmed(line).empty()) continue;
        const std::string where = "line " + std::to_string(lines.number());
        if (is_end_mark(line))
            return damaged_file(where + " ends the counts after " + std::to_string(scan.intensity.size()) +
                                " of the " + std::to_string(header.points) + " points line 5 gives");
        const std::optional<CounterFields> fields = read_counter_fields(line, count_width);
        if (!fields) return damaged_file(where + " is not counter and count fields");
        // Example: with 25 points and 20 counts read, a line of 10 fields gives 10 > 5 and is
        // refused.
        if (fields->size > header.points - scan.intensity.size())
            return damaged_file(where + ": more counts than the " + std::to_string(header.points) +
                                " points line 5 gives");
        // Only the last record may be short: one before it means counts lost.
        if (fields->size < counter_fields_a_line && scan.intensity.size() + fields->size < header.points)
            return damaged_file(where + " holds fewer than ten counts, yet more follow");
        for (std::size_t k = 0; k < fields->size; ++k) {
            scan.intensity.push_back(fields->count[k]);
            // The scale is 1 because the counts are kept as counted, with no monitor
            // normalisation.
            scan.error.push_back(counter_count_error(fields->count[k], fields->counters[k], 1.0));
        }
    }
    if (scan.intensity.size() < header.points)
        return damaged_file("cut short: " + std::to_string(scan.intensity.size()) + " counts of the " +
                            std::to_string(header.points) + " points line 5 gives");
    while (lines.next(line)) {
        // Blank lines and any number of end marks may follow the counts.
        if (trimmed(line).empty() || is_end_mark(line)) continue;
        return damaged_file("line " + std::to_string(lines.number()) + ": more than the " +
                            std::to_string(header.points) + " points line 5 gives");
    }
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
