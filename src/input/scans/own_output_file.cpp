// The .rit, .uxd and .rig files this program writes. The three layouts are
// told apart by their records: .rig has commas between its counts, .rit a
// point in every value, .uxd neither. The last record is filled up with
// zeros; the count the header's angles give says where the pattern ends.
#include "input/scans/own_output_file.h"

#include <iterator>

#include "input/scans/number_text.h"
#include "input/scans/stored_grid.h"
#include "input/scans/text_lines.h"

namespace {

constexpr std::size_t field_width = 8;   // each angle of the header record
constexpr std::size_t title_column = 25;  // the title follows a blank after the angles
constexpr std::size_t title_length = 56;

// One F8.3 field: blanks, an optional minus, digits, a point and three
// digits; a value too wide for the field shows as asterisks.
bool is_angle_field(std::string_view field) {
    field = trimmed(field);
    if (field.empty()) return false;
    if (field.find_first_not_of('*') == std::string_view::npos) return true;
    if (field.front() == '-') field.remove_prefix(1);
    const std::size_t point = field.find('.');
    if (point == std::string_view::npos || field.size() - point != 4) return false;
    for (std::size_t k = 0; k < field.size(); ++k)
        if (k != point && !(field[k] >= '0' && field[k] <= '9')) return false;
    return true;
}

bool is_header_record(std::string_view line) {
    if (line.size() < 3 * field_width) return false;
    if (line.size() > 3 * field_width && line[3 * field_width] != ' ') return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (!is_angle_field(line.substr(k * field_width, field_width))) return false;
    return true;
}

enum class Layout { rit, uxd, rig, unknown };

// Which layout a value record is of, by its width and its characters.
Layout layout_of(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.find_first_not_of(" 0123456789-*,.") != std::string_view::npos) return Layout::unknown;
    if (line.find(',') != std::string_view::npos) return line.size() <= 51 ? Layout::rig : Layout::unknown;
    if (line.find('.') != std::string_view::npos) return line.size() <= 63 ? Layout::rit : Layout::unknown;
    return line.size() <= 79 ? Layout::uxd : Layout::unknown;
}

// True for a value record of one of the layouts that holds no more values
// than its records do: FullProf's free format, which has a header of the same
// shape, writes ten to a line.
bool is_first_record(std::string_view line) {
    const Layout layout = layout_of(line);
    if (layout == Layout::unknown) return false;
    std::string_view fields[9];
    return split_fields(line, " ,", fields, std::size(fields)) <= (layout == Layout::rig ? 4u : 8u);
}

}  // namespace

bool looks_like_own_output(std::string_view bytes) {
    // The header record first, so that files of other kinds are not looked
    // through to their end for a byte that is not text.
    TextLines lines(without_byte_order_mark(bytes));
    std::string_view line;
    if (!lines.next(line) || !is_header_record(line)) return false;
    return (!lines.next(line) || line.empty() || is_first_record(line)) && looks_like_text(bytes);
}

ScanFile read_own_output_file(std::string_view bytes) {
    if (!looks_like_own_output(bytes))
        return wrong_kind_file("no header record of start, step and end angle");
    TextLines lines(without_byte_order_mark(bytes));
    std::string_view header;
    lines.next(header);
    std::string_view angle_text[3];
    double angle[3];
    for (std::size_t k = 0; k < 3; ++k) {
        angle_text[k] = trimmed(header.substr(k * field_width, field_width));
        if (!read_double(angle_text[k], angle[k]))
            return damaged_file("an angle of the header record shows as asterisks");
    }
    Scan scan;
    if (header.size() > title_column) scan.title = std::string(header.substr(title_column, title_length));

    Layout layout = Layout::unknown;
    std::string_view line;
    while (lines.next(line)) {
        if (trimmed(line).empty()) continue;
        const Layout this_layout = layout_of(line);
        if (layout == Layout::unknown) layout = this_layout;
        if (this_layout != layout)
            return damaged_file("line " + std::to_string(lines.number()) + " is not a record of the file's values");
        for (;;) {
            std::string_view field[1];
            if (split_fields(line, " ,", field, 1) == 0) break;
            float value;
            if (!read_float(field[0], value))
                return damaged_file("line " + std::to_string(lines.number()) + " holds '" + std::string(field[0]) +
                                    "', which cannot be read back");
            scan.intensity.push_back(value);
            line = line.substr(static_cast<std::size_t>(field[0].data() + field[0].size() - line.data()));
        }
    }
    const std::size_t per_record = layout == Layout::rig ? 4 : 8;
    scan.intensity.resize(stored_point_count(angle[0], angle[2], angle[1], scan.intensity, per_record));
    scan.start = angle[0];
    scan.step = stored_step(angle[0], angle[2], angle_text[1], angle[1], scan.intensity.size());
    ScanFile file;
    file.scans.push_back(std::move(scan));
    return file;
}
