// PSI's DMC/HRPT layout: see psi_file.h.
#include "input/scans/psi_file.h"

#include <string>
#include <vector>

#include "input/scans/start_step_end.h"
#include "input/scans/text_lines.h"

bool looks_like_psi(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    TextLines lines(bytes);
    std::string_view title, parameters, grid;
    if (!lines.next(title) || !lines.next(parameters) || !lines.next(grid)) return false;
    return contains_ignoring_case(parameters, "lambda=") && start_step_end_of(grid) &&
           looks_like_text(bytes.substr(0, bytes.size() - lines.rest().size()));
}

ScanFile read_psi_file(std::string_view bytes) {
    if (!looks_like_psi(bytes)) return wrong_kind_file("no lambda= line after the title, nor a start-step-end line");
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return damaged_file("bytes that are not text");
    TextLines lines(bytes);
    std::string_view line;
    Scan scan;
    lines.next(line);
    scan.title = std::string(trimmed(line));
    lines.next(line);
    if (const std::optional<double> wavelength = lambda_wavelength(line))
        scan.wavelengths = stored_wavelengths(*wavelength);
    lines.next(line);
    const StartStepEnd grid = *start_step_end_of(line);
    scan.start = grid.start;
    scan.step = grid.step;

    // Every number after the grid line: the counts, then perhaps as many
    // standard deviations. Each line holds up to ten; how many a line holds
    // does not matter.
    std::vector<float> values;
    while (lines.next(line)) {
        constexpr std::size_t most = 10;
        std::string_view fields[most];
        const std::size_t count = split_fields(line, " \t", fields, most);
        if (count > most)
            return damaged_file("line " + std::to_string(lines.number()) + " holds " + std::to_string(count) +
                                " values; a line holds ten at most");
        for (std::size_t k = 0; k < count; ++k) {
            float value = 0.0f;
            if (!read_float(fields[k], value))
                return damaged_file("line " + std::to_string(lines.number()) + " holds a value that is not a number");
            if (values.size() == 2 * grid.points)
                return damaged_file("more values than the " + std::to_string(grid.points) +
                                    " counts and their errors of the points from start to end");
            values.push_back(value);
        }
    }
    if (values.size() != grid.points && values.size() != 2 * grid.points)
        return damaged_file(std::to_string(values.size()) + " values: neither the " + std::to_string(grid.points) +
                            " counts of the points from start to end nor those counts and their errors");
    scan.intensity.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(grid.points));
    if (values.size() == 2 * grid.points)
        scan.error.assign(values.begin() + static_cast<std::ptrdiff_t>(grid.points), values.end());
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
