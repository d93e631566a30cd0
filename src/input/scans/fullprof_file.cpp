// FullProf's free format: see fullprof_file.h.
#include "input/scans/fullprof_file.h"

#include <string>

#include "input/scans/free_counts.h"
#include "input/scans/number_text.h"
#include "input/scans/start_step_end.h"
#include "input/scans/stated_wavelength.h"
#include "input/scans/text_lines.h"

namespace {

// The words of the first line after its three numbers: the title.
std::string_view words_after_grid(std::string_view line) {
    std::string_view fields[3];
    split_fields(line, " \t", fields, 3);
    return trimmed(line.substr(static_cast<std::size_t>(fields[2].data() + fields[2].size() - line.data())));
}

// The grid of a first line of the layout, or nothing.
std::optional<StartStepEnd> grid_line(std::string_view line) {
    std::string_view fields[4];
    const std::size_t count = split_fields(line, " \t", fields, 4);
    if (count < 3) return std::nullopt;
    double number = 0.0;
    // A fourth number would make the line a row of text columns.
    if (count > 3 && read_double(fields[3], number)) return std::nullopt;
    for (std::size_t k = 0; k < 3; ++k)
        if (!read_double(fields[k], number)) return std::nullopt;
    return start_step_end_of(line.substr(0, static_cast<std::size_t>(fields[2].data() + fields[2].size() - line.data())));
}

// What the first lines of a file of the layout hold; nothing for other bytes.
struct FirstLines {
    StartStepEnd grid;
    bool titled = false;      // words follow the grid on the first line
    std::size_t numbers = 0;  // on the first line of numbers after it
};

std::optional<FirstLines> first_lines(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view line;
    if (!lines.next(line)) return std::nullopt;
    const std::optional<StartStepEnd> grid = grid_line(line);
    if (!grid) return std::nullopt;
    FirstLines first;
    first.grid = *grid;
    first.titled = !words_after_grid(line).empty();
    while (first.numbers == 0 && lines.next(line))
        if (!trimmed(line).empty() && (first.numbers = numbers_on_line(line)) == 0) return std::nullopt;
    if (first.numbers == 0 || !looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size())))
        return std::nullopt;
    return first;
}

}  // namespace

bool looks_like_fullprof(std::string_view bytes) {
    const std::optional<FirstLines> first = first_lines(bytes);
    return first && (first->titled || first->numbers >= 4 || first->numbers == first->grid.points);
}

ScanFile read_fullprof_file(std::string_view bytes) {
    if (!first_lines(bytes)) return wrong_kind_file("no first line of start, step and end, then lines of counts");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    TextLines lines(bytes);
    std::string_view line;
    lines.next(line);
    const StartStepEnd grid = *grid_line(line);
    Scan scan;
    scan.title = std::string(words_after_grid(line));
    if (const std::optional<double> wavelength = stated_wavelength(scan.title))
        scan.wavelengths = stored_wavelengths(*wavelength);
    scan.start = grid.start;
    scan.step = grid.step;
    FreeCounts read = read_free_counts(lines, grid.points, false);
    if (read.stopped)
        return damaged_file("line " + std::to_string(lines.number()) + " is not a line of numbers");
    if (!read.problem.empty()) return damaged_file(read.problem);
    scan.intensity = std::move(read.counts);
    scan.error = std::move(read.deviations);
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
