// The ILL's D1A/D2B standard layout: see ill_file.h.
#include "input/scans/ill_file.h"

#include <string>

#include "input/scans/counter_fields.h"
#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

constexpr std::size_t count_width = 6;

// The header: title, step, start and the monitors' ratio.
struct Header {
    std::string_view title;
    double step = 0.0;
    double start = 0.0;
    double scale = 1.0;  // monitor normalised to / monitor counted, 1 when the second is not given
};

// The four header lines, or nothing when they are not of the layout.
std::optional<Header> read_header(TextLines& lines) {
    std::string_view line;
    Header header;
    if (!lines.next(header.title) || !lines.next(line)) return std::nullopt;
    if (!read_double(fixed_field(line, 16, 8), header.step) || !(header.step > 0.0)) return std::nullopt;
    if (!lines.next(line) || !read_double(trimmed(line), header.start)) return std::nullopt;
    double normalised_to = 0.0, counted = 0.0;
    if (!lines.next(line) || !read_double(fixed_field(line, 0, 8), normalised_to)) return std::nullopt;
    const std::string_view second = fixed_field(line, 8, 8);
    if (!second.empty() && !read_double(second, counted)) return std::nullopt;
    // As FullProf takes it: a second monitor under one means none is given.
    if (counted >= 1.0) header.scale = normalised_to / counted;
    return header;
}

}  // namespace

bool looks_like_ill(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    return read_header(lines) && lines.next(line) && read_counter_fields(line, count_width) &&
           looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size()));
}

ScanFile read_ill_file(std::string_view bytes) {
    if (!looks_like_ill(bytes))
        return wrong_kind_file("no step in columns 17 to 24 of line 2, start on line 3, monitor on line 4 and "
                               "counter and count fields on line 5");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    TextLines lines(bytes);
    const Header header = *read_header(lines);
    Scan scan;
    scan.title = std::string(trimmed(header.title));
    scan.start = header.start;
    scan.step = header.step;

    std::string_view line;
    std::size_t short_line = 0;  // the number of a record of fewer than ten fields
    bool ended = false;
    while (lines.next(line)) {
        if (trimmed(line).empty()) continue;
        if (is_end_mark(line)) {
            ended = true;
            break;
        }
        const std::string where = "line " + std::to_string(lines.number());
        const std::optional<CounterFields> fields = read_counter_fields(line, count_width);
        if (!fields) return damaged_file(where + " is not counter and count fields");
        // Only the last record may be short: one before it means counts lost.
        if (short_line != 0)
            return damaged_file("line " + std::to_string(short_line) + " holds fewer than ten counts, yet more follow");
        if (fields->size < counter_fields_a_line) short_line = lines.number();
        for (std::size_t k = 0; k < fields->size; ++k) {
            scan.intensity.push_back(fields->count[k]);
            scan.error.push_back(counter_count_error(fields->count[k], fields->counters[k], header.scale));
        }
    }
    if (!ended)
        return damaged_file("cut short: no line of -1000 after the " + std::to_string(scan.intensity.size()) +
                            " counts");
    while (lines.next(line))
        if (!trimmed(line).empty() && !is_end_mark(line))
            return damaged_file("line " + std::to_string(lines.number()) + " follows the -1000 that ends the counts");
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
