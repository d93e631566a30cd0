// The grid line of the neutron layouts: see start_step_end.h.
#include "input/scans/start_step_end.h"

#include <cmath>

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

std::optional<StartStepEnd> start_step_end_of(std::string_view line, std::size_t point_limit) {
    line = line.substr(0, line.find(','));
    std::string_view fields[3];
    if (split_fields(line, " \t", fields, 3) < 3) return std::nullopt;
    StartStepEnd grid;
    if (!read_double(fields[0], grid.start) || !read_double(fields[1], grid.step) ||
        !read_double(fields[2], grid.end))
        return std::nullopt;
    if (!(grid.step > 0.0) || !(grid.end > grid.start)) return std::nullopt;
    const double steps = (grid.end - grid.start) / grid.step;
    const double whole = std::round(steps);
    if (!(std::fabs(steps - whole) <= 1e-3) || !(whole + 1.0 <= static_cast<double>(point_limit))) return std::nullopt;
    grid.points = static_cast<std::size_t>(whole) + 1;
    return grid;
}
