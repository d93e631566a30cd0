// Text columns: the lines before the data are its header and are passed
// over; the data are the lines of two or three numbers that follow, up to a
// blank line, a line of other text or the end of the file.
#include "input/scans/columns_file.h"

#include "input/scans/text_lines.h"

namespace {

// Numbers are separated by blanks, tabs, commas or semicolons, in any mix.
// Tested by hand, not with find_first_of, which makes a library call for
// each byte.
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

bool is_comment(std::string_view line) {
    return line.starts_with('#') || line.starts_with(';') || line.starts_with('\'') || line.starts_with("/*");
}

// How many fields the line holds when every one is a number, the first
// three of them in `first` and the first's value in `first_value`; 0 when
// one is not a number.
std::size_t number_count(std::string_view line, std::string_view (&first)[3], double& first_value) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && is_separator(line[at])) ++at;
        if (at == line.size()) return count;
        std::size_t end = at;
        while (end < line.size() && !is_separator(line[end])) ++end;
        const std::string_view field = line.substr(at, end - at);
        double value;
        if (!read_double(field, value)) return 0;
        if (count == 0) first_value = value;
        if (count < 3) first[count] = field;
        ++count;
        at = end;
    }
}

ScanFile wrong_kind(std::string message) {
    ScanFile file;
    file.problem = ScanFileProblem::wrong_kind;
    file.message = std::move(message);
    return file;
}

}  // namespace

bool looks_like_columns(std::string_view bytes) {
    return looks_like_text(without_byte_order_mark(bytes).substr(0, columns_first_look));
}

ScanFile read_columns_file(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    if (!looks_like_text(bytes)) return wrong_kind("not a text file");
    ScanFile file;
    Scan scan;
    scan.angle_per_point = true;
    TextLines lines(bytes);
    std::string_view line;
    std::size_t columns = 0;  // of the data lines: 2 or 3; 0 while in the header
    while (lines.next(line)) {
        line = trimmed(line);
        std::string_view fields[3];
        double angle = 0.0;
        if (columns == 0) {
            if (line.empty() || is_comment(line)) continue;
            const std::size_t count = number_count(line, fields, angle);
            if (count == 0) continue;  // a title or the columns' names
            if (count == 1) {
                // A lone number before the data: a point count or an angle of
                // another layout may stand there.
                file.ambiguous = true;
                continue;
            }
            if (count > 3)
                return wrong_kind("line " + std::to_string(lines.number()) + " holds " + std::to_string(count) +
                                  " numbers, not 2 or 3");
            columns = count;
        } else if (line.empty() || number_count(line, fields, angle) != columns) {
            break;
        }
        float intensity, error = 0.0f;
        if (!read_float(fields[1], intensity) ||
            (columns == 3 && !read_float(fields[2], error)))
            return wrong_kind("line " + std::to_string(lines.number()) + " holds a number beyond single precision");
        scan.angles.push_back(angle);
        scan.intensity.push_back(intensity);
        if (columns == 3) scan.error.push_back(error);
    }
    if (columns == 0) return wrong_kind("no line of two or three numbers");
    file.scans.push_back(std::move(scan));
    return file;
}
