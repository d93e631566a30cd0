// The ILL's D1A/D2B standard layout: see ill_file.h.
#include "input/scans/ill_file.h"

#include <algorithm>
#include <string>

#include "input/scans/start_step_end.h"
#include "input/scans/text_lines.h"

namespace {

constexpr std::size_t field_width = 8;
constexpr std::size_t fields_a_line = 10;

// The intensities of a data line's counter and intensity fields, at most
// ten; false when the line is not such fields (a field of another shape, or
// text beyond the tenth).
bool read_data_line(std::string_view line, float (&values)[fields_a_line], std::size_t& count) {
    count = 0;
    if (trimmed(line).size() > 0 && line.find_last_not_of(" \t") >= field_width * fields_a_line) return false;
    for (std::size_t k = 0; k < fields_a_line; ++k) {
        const std::string_view counters = fixed_field(line, k * field_width, 2);
        const std::string_view value = fixed_field(line, k * field_width + 2, field_width - 2);
        if (counters.empty() && value.empty()) {
            // A blank field ends the line's values: what follows must be blank too.
            const std::size_t rest = std::min(line.size(), k * field_width);
            return trimmed(line.substr(rest)).empty();
        }
        long long counter_number = 0;
        if (!counters.empty() && (!read_int(counters, counter_number) || counter_number < 0)) return false;
        if (!read_float(value, values[count])) return false;
        ++count;
    }
    return true;
}

// A line of -1000 or less: the end mark some files put after the data.
bool is_end_mark(std::string_view line) {
    long long value = 0;
    return read_int(trimmed(line), value) && value <= -1000;
}

}  // namespace

bool looks_like_ill(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    for (int k = 0; k < 4; ++k)
        if (!lines.next(line)) return false;
    if (!start_step_end_of(line)) return false;
    if (!lines.next(line)) return false;
    float values[fields_a_line];
    std::size_t count = 0;
    return read_data_line(line, values, count) && count > 0 &&
           looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size()));
}

ScanFile read_ill_file(std::string_view bytes) {
    if (!looks_like_ill(bytes))
        return wrong_kind_file("no start-step-end line after three lines of text, nor counter and intensity fields");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    TextLines lines(bytes);
    std::string_view line;
    Scan scan;
    lines.next(line);
    scan.title = std::string(trimmed(line));
    lines.next(line);
    lines.next(line);
    lines.next(line);
    const StartStepEnd grid = *start_step_end_of(line);
    scan.start = grid.start;
    scan.step = grid.step;
    while (lines.next(line)) {
        if (trimmed(line).empty()) continue;
        if (is_end_mark(line)) break;
        const std::string where = "line " + std::to_string(lines.number());
        float values[fields_a_line];
        std::size_t count = 0;
        if (!read_data_line(line, values, count)) return damaged_file(where + " is not counter and intensity fields");
        if (count > grid.points - scan.intensity.size())
            return damaged_file(where + ": more intensities than the " + std::to_string(grid.points) +
                                " points from start to end");
        scan.intensity.insert(scan.intensity.end(), values, values + count);
    }
    if (scan.intensity.size() < grid.points)
        return damaged_file("cut short: " + std::to_string(scan.intensity.size()) + " intensities of the " +
                            std::to_string(grid.points) + " points from start to end");
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
