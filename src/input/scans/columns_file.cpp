// Text columns: the lines before the data are its header and are passed
// over; the data are the lines of two or three numbers that follow, up to a
// blank line, a line of other text or the end of the file.
#include "input/scans/columns_file.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "input/scans/quick_decimal.h"
#include "input/scans/text_lines.h"

namespace {

// Numbers are separated by blanks, tabs, commas or semicolons, in any mix.
constexpr std::string_view separators = " \t,;";

// One of the separators, tested by hand for the data lines, where
// find_first_of would make a library call for each byte.
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

bool is_comment(std::string_view line) {
    return line.starts_with('#') || line.starts_with(';') || line.starts_with('\'') || line.starts_with("/*");
}

// How many fields the line holds when every one is a number, the first
// three of them in `first` and the first's value in `first_value`; 0 when
// one is not a number. A line of more fields than are looked at is a data
// line of none of the widths read, whatever its later fields hold.
std::size_t number_count(std::string_view line, std::string_view (&first)[3], double& first_value) {
    constexpr std::size_t looked_at = 64;
    std::string_view fields[looked_at];
    const std::size_t count = split_fields(line, separators, fields, looked_at);
    for (std::size_t k = 0; k < std::min(count, looked_at); ++k) {
        double value;
        if (!read_double(fields[k], value)) return 0;
        if (k == 0) first_value = value;
        if (k < 3) first[k] = fields[k];
    }
    return count;
}

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// The columns a header line names, where it names them: the angle (2theta,
// twotheta, 2th, tth, angle), the intensity (intensity, counts, i, y) and
// the error (esd, sigma, error), by their place among `count` fields.
struct NamedColumns {
    std::size_t angle = 0, intensity = 1, error = 2;
    bool with_error = false;
};

// A name as letters and digits alone, in lower case: "2Theta(deg)" is "2thetadeg".
std::string plain_name(std::string_view name) {
    std::string text;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) text.push_back(c);
    }
    return text;
}

// The names of a header line, without a comment's mark before them; how
// many the line holds (at most 64 are filled).
constexpr std::size_t most_names = 64;
std::size_t header_names(std::string_view header, std::string_view (&names)[most_names]) {
    while (!header.empty() && (header.front() == '#' || header.front() == ';' || header.front() == '\'' ||
                               header.front() == '/' || header.front() == '*'))
        header.remove_prefix(1);
    return split_fields(header, separators, names, most_names);
}

std::optional<NamedColumns> named_columns(std::string_view header, std::size_t count) {
    std::string_view names[most_names];
    if (count > most_names || header_names(header, names) != count) return std::nullopt;
    const auto is_one_of = [](const std::string& name, std::initializer_list<std::string_view> words,
                              std::initializer_list<std::string_view> whole) {
        for (std::string_view word : words)
            if (name.starts_with(word)) return true;
        for (std::string_view word : whole)
            if (name == word) return true;
        return false;
    };
    std::optional<std::size_t> angle, intensity, error;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string name = plain_name(names[k]);
        if (!angle && is_one_of(name, {"2theta", "twotheta", "2th", "tth", "angle"}, {})) angle = k;
        else if (!intensity && is_one_of(name, {"intensity", "counts"}, {"i", "y", "count"})) intensity = k;
        else if (!error && is_one_of(name, {"esd", "sigma", "error"}, {"e", "err", "dy"})) error = k;
    }
    if (!angle || !intensity) return std::nullopt;
    return NamedColumns{*angle, *intensity, error.value_or(0), error.has_value()};
}

enum class DataLine {
    read,      // `columns` numbers, read
    other,     // no data line: the data end before it
    too_wide,  // `columns` numbers, one of them beyond single precision
};

// Reads the data line at `at` of `text` in one pass, with the same outcome
// as splitting it into fields and reading each: a line of exactly `columns`
// numbers gives the angle and the one or two values after it, and `at`
// moves to the next line. The quick path reads nearly every number; a
// token it leaves, or that it reads only the start of, is cut out and read
// in full. Written for the thousands of data lines, where looking at each
// byte once matters.
DataLine read_data_line(std::string_view text, std::size_t& at, std::size_t columns, double& angle,
                        float (&values)[2]) {
    const char* p = text.data() + at;
    const char* const end = text.data() + text.size();
    const auto ends_token = [end](const char* c) { return c == end || is_separator(*c) || is_line_end(*c); };
    bool beyond = false;
    for (std::size_t k = 0; k < columns; ++k) {
        while (p != end && is_separator(*p)) ++p;
        if (p == end || is_line_end(*p)) return DataLine::other;
        const char* const stop = k == 0 ? read_quick_decimal(p, end, angle) : read_quick_decimal(p, end, values[k - 1]);
        if (stop != nullptr && ends_token(stop)) {
            p = stop;
            continue;
        }
        const char* token_end = p;
        while (!ends_token(token_end)) ++token_end;
        const std::string_view token(p, static_cast<std::size_t>(token_end - p));
        double value;
        if (!read_double(token, value)) return DataLine::other;
        if (k == 0) angle = value;
        else if (!read_float(token, values[k - 1])) beyond = true;
        p = token_end;
    }
    while (p != end && is_separator(*p)) ++p;
    if (p != end && !is_line_end(*p)) return DataLine::other;  // a field more
    if (p != end && *p++ == '\r' && p != end && *p == '\n') ++p;
    at = static_cast<std::size_t>(p - text.data());
    return beyond ? DataLine::too_wide : DataLine::read;
}

// What the commas of a file are. In "10,00;100" (fields separated by
// semicolons or tabs, no point anywhere) they are decimal commas, as
// spreadsheets in much of Europe write them; in "10.0,100" they separate
// fields. In "10,00 100", with blanks between fields and no point, they can
// be either: such a file cannot be read without guessing. The first line
// that starts like a number decides.
enum class Commas { separate, decimal, ambiguous };

Commas comma_use(std::string_view bytes) {
    TextLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        line = trimmed(line);
        // A line whose first field is no number, written either way, is a
        // header or a comment.
        const std::string_view first = line.substr(0, line.find_first_of(" ;\t"));
        if (first.empty() || first.find_first_not_of("0123456789+-.,eE") != std::string_view::npos ||
            first.find_first_of("0123456789") == std::string_view::npos)
            continue;
        bool digit_comma_digit = false;
        for (std::size_t k = 1; k + 1 < line.size() && !digit_comma_digit; ++k)
            digit_comma_digit = line[k] == ',' && line[k - 1] >= '0' && line[k - 1] <= '9' && line[k + 1] >= '0' &&
                                line[k + 1] <= '9';
        if (!digit_comma_digit || line.find('.') != std::string_view::npos) return Commas::separate;
        if (line.find_first_of(";\t") != std::string_view::npos) return Commas::decimal;
        if (line.find(' ') != std::string_view::npos) return Commas::ambiguous;
        return Commas::separate;
    }
    return Commas::separate;
}

// The data lines from `line` on, each of `count` numbers, of which the
// named columns are read: a line of another count, or of other text, ends
// the data. The slow way, field by field, for the files that need it.
ScanFile read_named_columns(TextLines& lines, std::string_view line, std::size_t count, const NamedColumns& named,
                            ScanFile file, std::string_view bytes) {
    Scan scan;
    scan.angle_per_point = true;
    std::string_view fields[most_names];
    do {
        line = trimmed(line);
        if (split_fields(line, separators, fields, most_names) != count) break;
        double angle, value;
        bool numbers = true;
        for (std::size_t k = 0; k < count && numbers; ++k) numbers = read_double(fields[k], value);
        if (!numbers) break;
        float intensity, error = 0.0f;
        if (!read_double(fields[named.angle], angle) || !read_float(fields[named.intensity], intensity) ||
            (named.with_error && !read_float(fields[named.error], error)))
            return damaged_file("line " + std::to_string(lines.number()) + " holds a number beyond single precision");
        scan.angles.push_back(angle);
        scan.intensity.push_back(intensity);
        if (named.with_error) scan.error.push_back(error);
    } while (lines.next(line));
    if (!looks_like_text(bytes)) return wrong_kind_file("not a text file");
    file.scans.push_back(std::move(scan));
    return file;
}

// The file read by `read` where its commas are not those that separate
// fields: refused as ambiguous, or read with points for its decimal commas
// (its semicolons and tabs separate the fields as before); nothing where
// the commas separate fields and the caller reads the bytes as they are.
template <typename Read>
std::optional<ScanFile> read_with_points(std::string_view bytes, Read read) {
    switch (comma_use(bytes)) {
        case Commas::separate: return std::nullopt;
        case Commas::ambiguous: {
            ScanFile file;
            file.problem = ScanFileProblem::ambiguous;
            file.message = "commas inside numbers and blanks between them (\"10,00 100\"): decimal commas, or "
                           "commas between fields? Separate the fields by semicolons or tabs, or write points";
            return file;
        }
        case Commas::decimal: break;
    }
    std::string with_points(bytes);
    for (char& c : with_points)
        if (c == ',') c = '.';
    return read(with_points);
}

}  // namespace

bool looks_like_columns(std::string_view bytes) {
    return looks_like_text(without_byte_order_mark(bytes).substr(0, columns_first_look));
}

ScanFile read_columns_file(std::string_view bytes) {
    bytes = without_byte_order_mark(bytes);
    if (std::optional<ScanFile> file = read_with_points(bytes, read_columns_file)) return std::move(*file);
    // A file that is not text is refused as such whatever else is wrong.
    const auto refuse = [bytes](std::string message) {
        return wrong_kind_file(looks_like_text(bytes) ? std::move(message) : "not a text file");
    };
    ScanFile file;
    Scan scan;
    scan.angle_per_point = true;
    // The header: up to the first line of two or three numbers, or of more
    // whose names the line before it gives.
    TextLines lines(bytes);
    std::string_view line, header;
    std::string_view fields[3];
    double first_angle = 0.0;
    std::size_t columns = 0;  // of the data lines: 2 or 3
    while (columns == 0 && lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        if (is_comment(line)) {
            header = line;
            continue;
        }
        const std::size_t count = number_count(line, fields, first_angle);
        if (count == 0) {  // a title or the columns' names
            header = line;
            continue;
        }
        if (count == 1) {
            // A lone number before the data: a point count or an angle of
            // another layout may stand there.
            file.ambiguous = true;
            continue;
        }
        // Four columns, the angle first and the intensity last, are the
        // dialogue's Daresbury layout, which is read only when named.
        std::optional<NamedColumns> named = named_columns(header, count);
        if (named && count == 4 && named->angle == 0 && named->intensity == 3) named.reset();
        if (named && !(named->angle == 0 && named->intensity == 1 && (!named->with_error || named->error == 2)))
            return read_named_columns(lines, line, count, *named, std::move(file), bytes);
        if (count > 3)
            return refuse("line " + std::to_string(lines.number()) + " holds " + std::to_string(count) +
                          " numbers, not 2 or 3; a header line that names them (2theta, intensity, esd) says "
                          "which to read");
        columns = count;
    }
    if (columns == 0) return refuse("no line of two or three numbers");
    float intensity, error = 0.0f;
    if (!read_float(fields[1], intensity) || (columns == 3 && !read_float(fields[2], error)))
        return refuse("line " + std::to_string(lines.number()) + " holds a number beyond single precision");
    scan.angles.push_back(first_angle);
    scan.intensity.push_back(intensity);
    if (columns == 3) scan.error.push_back(error);

    // The first data line is read; the others follow up to the first line
    // that is not one.
    const std::string_view data = lines.rest();
    // Room for about as many points as the rest holds (a data line takes
    // ten bytes or more), so that the lists are seldom moved as they grow.
    const std::size_t room = data.size() / 10 + 1;
    scan.angles.reserve(room);
    scan.intensity.reserve(room);
    if (columns == 3) scan.error.reserve(room);
    std::size_t at = 0;
    std::size_t number = lines.number();
    while (at < data.size()) {
        double angle = 0.0;
        float values[2] = {0.0f, 0.0f};
        ++number;
        const DataLine outcome = read_data_line(data, at, columns, angle, values);
        if (outcome == DataLine::other) break;
        if (outcome == DataLine::too_wide)
            return refuse("line " + std::to_string(number) + " holds a number beyond single precision");
        scan.angles.push_back(angle);
        scan.intensity.push_back(values[0]);
        if (columns == 3) scan.error.push_back(values[1]);
    }
    // The data lines read hold only signs, digits, points, exponent letters,
    // separators and line ends: the bytes before and after them are left to
    // look at, so that each byte is looked at once.
    if (!looks_like_text(bytes.substr(0, bytes.size() - data.size())) || !looks_like_text(data.substr(at)))
        return wrong_kind_file("not a text file");
    file.scans.push_back(std::move(scan));
    return file;
}

ScanFile read_chosen_columns(std::string_view bytes, const ColumnChoice& choice) {
    bytes = without_byte_order_mark(bytes);
    if (std::optional<ScanFile> file =
            read_with_points(bytes, [&choice](std::string_view text) { return read_chosen_columns(text, choice); }))
        return std::move(*file);
    if (!looks_like_text(bytes)) return wrong_kind_file("not a text file");
    // The header: up to the first line of two numbers or more.
    TextLines lines(bytes);
    std::string_view line, header;
    std::string_view fields[most_names];
    std::size_t count = 0;
    while (count == 0 && lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        const std::size_t found = split_fields(line, separators, fields, most_names);
        bool numbers = found >= 2 && found <= most_names && !is_comment(line);
        double value;
        for (std::size_t k = 0; k < found && k < most_names && numbers; ++k) numbers = read_double(fields[k], value);
        if (numbers) count = found;
        else header = line;
    }
    if (count == 0) return wrong_kind_file("no line of two numbers or more");

    // Each column chosen, by its number or by its name in the header.
    std::string_view names[most_names];
    const std::size_t named = header.empty() ? 0 : header_names(header, names);
    std::string problem;
    const auto column = [&](const std::string& wanted) -> std::size_t {
        if (wanted.find_first_not_of("0123456789") == std::string::npos) {
            const std::size_t number = wanted.size() > 3 ? most_names + 1 : std::stoul(wanted);
            if (number <= count) return number - 1;
            problem = "column " + wanted + " chosen, but the data lines (from line " +
                      std::to_string(lines.number()) + ") hold " + std::to_string(count) + " numbers";
            return 0;
        }
        for (std::size_t k = 0; k < named && k < most_names && k < count; ++k)
            if (plain_name(names[k]) == plain_name(wanted)) return k;
        problem = header.empty() ? "no header line names the columns, so '" + wanted + "' names none; give numbers"
                                 : "no column named '" + wanted + "' among the header's (" + std::string(header) + ")";
        return 0;
    };
    NamedColumns chosen;
    chosen.angle = column(choice.angle);
    if (problem.empty()) chosen.intensity = column(choice.intensity);
    if (problem.empty() && !choice.error.empty()) {
        chosen.error = column(choice.error);
        chosen.with_error = true;
    }
    if (!problem.empty()) return wrong_kind_file(problem);
    return read_named_columns(lines, line, count, chosen, ScanFile{}, bytes);
}
