// Whether a file's lines are laid out as a dialogue kind's: its lines split
// as the dialogue's read splits them, its values counted as that read counts
// them.
#include "input/dialogue_kind_layout.h"

#include <cstddef>

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"
#include "records/formats/free_format_values.h"
#include "records/lines/memory_lines.h"

namespace {

// The values of a line as the free-format read counts them, found by that
// read's own value finder: separated by blanks, tabs or a comma, an empty
// value where a comma follows a comma or starts the line, `r*v` r values, a
// slash ending them. Nothing when one is not a number (a word, a quoted
// text, a logical).
std::optional<std::int64_t> line_values(std::string_view line) {
    MemoryLines just_this{line};
    free_format::ReadState state{just_this};
    if (!free_format::next_line(state)) return 0;
    std::int64_t count = 0;
    for (;;) {
        const int found = free_format::find_value(state);
        if (found == free_format::status_end_of_file || found == free_format::found_slash) return count;
        if (found != free_format::found_value || state.kind == free_format::ValueKind::logical ||
            state.kind == free_format::ValueKind::quoted)
            return std::nullopt;
        count += state.repeats_left;
    }
}

// "1 value", "3 values"
std::string value_count(std::int64_t values) {
    return std::to_string(values) + (values == 1 ? " value" : " values");
}

bool is_blank_line(std::string_view line) { return trimmed(line).empty(); }

LayoutMisfit misfit(bool other_layout, std::string what) { return {other_layout, std::move(what)}; }

// The lines of the file, numbered from 1.
struct Lines {
    MemoryLines memory;
    std::size_t number = 0;

    bool next(std::string_view& line) {
        if (!memory.next(line)) return false;
        ++number;
        return true;
    }
    /// The next line that is not blank.
    bool next_filled(std::string_view& line) {
        while (next(line))
            if (!is_blank_line(line)) return true;
        return false;
    }
};

// Nothing when no line after the data holds numbers; `data_end` says where
// the data end, for the message.
std::optional<LayoutMisfit> numbers_after_data(Lines& lines, const std::string& data_end) {
    std::string_view line;
    while (lines.next(line)) {
        const std::optional<std::int64_t> values = line_values(line);
        if (values && *values > 0)
            return misfit(true, "line " + std::to_string(lines.number) + " holds numbers after " + data_end +
                                     " (a file that holds more than its header says)");
    }
    return std::nullopt;
}

// The line of a one-number item of the header, which must hold that number
// alone; `whole`: a whole number of 0 or more.
std::optional<LayoutMisfit> header_item(Lines& lines, const char* what, bool whole, std::int64_t& count) {
    std::string_view line;
    // A file that ends here is left to the read, which says so.
    if (!lines.next_filled(line)) return misfit(false, std::string("the file ends before ") + what);
    const std::string where = "line " + std::to_string(lines.number) + " (" + what + ") ";
    const std::optional<std::int64_t> values = line_values(line);
    if (!values) return misfit(true, where + "holds text, not a number");
    if (*values != 1) return misfit(true, where + "holds " + value_count(*values) + ", not one number");
    if (whole) {
        std::string_view token = trimmed(line);
        if (token.ends_with(',')) token = trimmed(token.substr(0, token.size() - 1));
        long long value = 0;
        if (!read_int(token, value) || value < 0)
            return misfit(true, where + "holds " + std::string(token) + ", not a whole number of points");
        count = value;
    }
    return std::nullopt;
}

// Title, N, start angle and step, then the data: N intensities any number
// to a line (Siemens), or N lines of angle and intensity (XY).
std::optional<LayoutMisfit> header_kind_misfit(Lines& lines, bool xy) {
    std::string_view line;
    if (!lines.next(line)) return misfit(false, "the file ends before its title");
    std::int64_t points = 0, unused = 0;
    if (auto bad = header_item(lines, "the point count", true, points)) return bad;
    if (auto bad = header_item(lines, "the start angle", false, unused)) return bad;
    if (auto bad = header_item(lines, "the step", false, unused)) return bad;
    std::int64_t left = points;
    while (left > 0) {
        if (!lines.next_filled(line))
            return misfit(false, "the file ends before the " + std::to_string(points) + " points its count gives");
        const std::optional<std::int64_t> values = line_values(line);
        const auto where = [&lines] { return "line " + std::to_string(lines.number) + " "; };
        if (!values) return misfit(false, where() + "holds text among the data");
        if (xy && *values != 2)
            return misfit(true,
                          where() + "holds " + value_count(*values) + ", where an xy record holds 2 (angle intensity)");
        if (!xy && *values > left)
            return misfit(true, where() + "holds more intensities than the point count, " + std::to_string(points) +
                                     ", gives");
        left -= xy ? 1 : *values;
    }
    return numbers_after_data(lines, "the " + std::to_string(points) + (xy ? " records" : " intensities") +
                                         " its point count gives");
}

// Title, a line not read, then records of four values a line up to the
// end or a line of text, which ends the data; what follows it is not read.
// A record may run over lines, as the read takes it, provided most records
// lie on a line each: a file of two values a line is not of the kind.
std::optional<LayoutMisfit> daresbury_misfit(Lines& lines, std::optional<std::int64_t> points_read) {
    std::string_view line;
    if (!lines.next(line) || !lines.next(line))
        return misfit(false, "the file ends before its data records");
    std::int64_t records = 0, run_over = 0;
    std::int64_t taken = 0;        // values of the record under way
    std::size_t record_line = 0;   // where it starts
    std::string first_run_over;    // the first line of a record run over lines, and its values
    while (lines.next(line)) {
        if (is_blank_line(line)) continue;
        const std::optional<std::int64_t> values = line_values(line);
        if (!values) break;  // a line of text ends the data
        if (*values == 0) continue;
        const auto where = [&lines] { return "line " + std::to_string(lines.number) + " "; };
        if (taken + *values > 4)
            return misfit(true, where() + "holds " + value_count(*values) +
                                    (taken == 0 ? "" : " after " + value_count(taken) + " of the line before it") +
                                    ", where a daresbury record holds 4 (angle x x intensity)");
        if (taken == 0) record_line = lines.number;
        if (*values < 4 && first_run_over.empty()) first_run_over = where() + "holds " + value_count(*values);
        run_over += taken == 0 && *values < 4 ? 1 : 0;
        taken += *values;
        if (taken < 4) continue;
        if (points_read && records == *points_read)
            return misfit(false, "line " + std::to_string(record_line) +
                                     " holds a record the read cannot take (a number too large for its place)");
        ++records;
        taken = 0;
    }
    if (run_over * 2 > records)
        return misfit(true, "its records run over lines (" + first_run_over +
                                ", where a daresbury record holds 4 on a line: angle x x intensity)");
    if (taken != 0)
        return misfit(true, "the last record, from line " + std::to_string(record_line) + ", holds " +
                                value_count(taken) + " of its 4 (angle x x intensity)");
    if (records == 0)
        return misfit(true, "no record of four numbers (angle x x intensity) after the title and the line after it");
    return std::nullopt;
}

}  // namespace

std::optional<LayoutMisfit> dialogue_layout_misfit(std::string_view bytes, std::int32_t kind,
                                                   std::optional<std::int64_t> points_read) {
    if (!looks_like_text(bytes)) return misfit(true, "not a text file");
    Lines lines{MemoryLines{bytes}};
    return kind <= 1 ? daresbury_misfit(lines, points_read) : header_kind_misfit(lines, kind == 3);
}
