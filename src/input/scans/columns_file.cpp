// Text columns: the lines before the data are its header and are passed
// over; the data are the lines of two or three numbers that follow, up to a
// blank line, a line of other text or the end of the file. Where the
// header's last line names the columns, the angle, the intensity and the
// error (only a column named as one) are read where they stand, among any
// others, which need not hold numbers.
#include "input/scans/columns_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "input/scans/column_names.h"
#include "input/scans/number_text.h"
#include "input/scans/quick_decimal.h"
#include "input/scans/scan_axis_line.h"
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

// The wavelength a file's first line gives alone, as DASH writes its .xye
// files ("1.5285" above the rows): a number with decimals, which no point
// count is; nothing for a whole number, which may be one.
std::optional<double> first_line_wavelength(std::string_view line) {
    line = trimmed(line);
    const std::size_t point = line.find('.');
    double value;
    if (point == std::string_view::npos || point + 1 >= line.size() || line[point + 1] < '0' ||
        line[point + 1] > '9' || !read_double(line, value) || !(value > 0.0))
        return std::nullopt;
    return value;
}

// The columns to read, by their place among the fields of a data line.
struct NamedColumns {
    std::size_t angle = 0, intensity = 1, error = 2;
    bool with_error = false;
};

// What a header line says of the columns of data lines of `count` fields.
struct HeaderColumns {
    enum class Outcome {
        unnamed,     // it names none of them (a title, or no header): the columns are read by their place
        named,       // `columns` are the angle, the intensity and the error, where one is named
        other_axis,  // the angle's column holds another axis: `message` says which
        unclear,     // it names columns, but not which hold 2-theta and the intensity: `message`
    } outcome = Outcome::unnamed;
    NamedColumns columns;
    std::string message;
};

// The header's names, one for each of `count` fields, and what they say.
// The error is read only from a column named as one. Where the header of two
// or three columns names some but not the angle's or the intensity's, those
// are the first and second columns, provided those bear no other name.
HeaderColumns header_columns(std::string_view header, std::size_t count) {
    std::string_view names[most_column_names];
    if (header.empty() || count > most_column_names || header_column_names(header, names) != count) return {};
    ColumnRole roles[most_column_names];
    std::optional<std::size_t> angle, theta, intensity, error, other;
    bool any = false;
    for (std::size_t k = 0; k < count; ++k) {
        roles[k] = column_role(names[k]);
        any = any || roles[k] != ColumnRole::none;
        std::optional<std::size_t>* const first = roles[k] == ColumnRole::angle        ? &angle
                                                  : roles[k] == ColumnRole::theta      ? &theta
                                                  : roles[k] == ColumnRole::intensity  ? &intensity
                                                  : roles[k] == ColumnRole::error      ? &error
                                                  : roles[k] == ColumnRole::other_axis ? &other
                                                                                       : nullptr;
        if (first != nullptr && !*first) *first = k;
    }
    if (!any) return {};
    HeaderColumns result;
    if (!angle) angle = theta;
    // Another axis where the angle would be read, the first column, or
    // beside a column named as the intensity.
    if (!angle && other && (*other == 0 || intensity)) {
        result.outcome = HeaderColumns::Outcome::other_axis;
        result.message = "column " + std::to_string(*other + 1) + ", headed '" + std::string(names[*other]) +
                         "', holds " + std::string(other_axis_name(names[*other])) +
                         ", not 2-theta, and no column is headed as 2-theta";
        return result;
    }
    // Of more than three columns, the angle's and the intensity's are named,
    // or the file is not read: which they are is not said.
    if ((!angle || !intensity) && count > 3) return {};
    if (!angle && roles[0] == ColumnRole::none) angle = 0;
    if (angle && !intensity) {
        const std::size_t next = *angle == 0 ? 1 : 0;
        if (next < count && roles[next] == ColumnRole::none) intensity = next;
    }
    if (!angle || !intensity) {
        result.outcome = HeaderColumns::Outcome::unclear;
        result.message = "the header (" + std::string(header) +
                         ") names its columns, but not which hold 2-theta and the intensity; --columns X,Y says "
                         "which to read";
        return result;
    }
    result.outcome = HeaderColumns::Outcome::named;
    result.columns = {*angle, *intensity, error.value_or(0), error.has_value()};
    return result;
}

// True when the fields of the named columns are numbers.
bool named_fields_are_numbers(const std::string_view* fields, const NamedColumns& named) {
    double value;
    return read_double(fields[named.angle], value) && read_double(fields[named.intensity], value) &&
           (!named.with_error || read_double(fields[named.error], value));
}

// Why a scan is refused whose header line names another axis than 2-theta
// as the one scanned (scan_axis_line.h); empty for any other line.
std::string axis_line_refusal(std::string_view line) {
    const std::string_view axis = other_scan_axis(line);
    if (axis.empty()) return {};
    return "its header line '" + std::string(line.substr(0, 80)) + "' says the axis scanned is " + std::string(axis) +
           ", not 2-theta";
}

// A file whose one scan is refused: `why` names what it holds instead.
ScanFile refused_scan_file(std::string why) {
    ScanFile file;
    Scan scan;
    scan.refusal = std::move(why);
    file.scans.push_back(std::move(scan));
    return file;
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

// The data lines from `line` on, each of `count` fields, of which the named
// columns are read and must be numbers; the others may hold anything (dates,
// times, names). A line of another count, or whose named columns are not
// numbers, ends the data. The slow way, field by field, for the files that
// need it.
ScanFile read_named_columns(TextLines& lines, std::string_view line, std::size_t count, const NamedColumns& named,
                            ScanFile file, std::string_view bytes, std::optional<double> wavelength) {
    Scan scan;
    scan.angle_per_point = true;
    if (wavelength) scan.wavelengths = stored_wavelengths(*wavelength);
    std::string_view fields[most_column_names];
    do {
        line = trimmed(line);
        if (split_fields(line, separators, fields, most_column_names) != count ||
            !named_fields_are_numbers(fields, named))
            break;
        double angle;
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

// The columns the choice names among data lines of `count` fields, each by
// its number from 1 or its name in the header: the name as written, else
// without its unit. Empty, or what is wrong; `first_data_line`, the number
// of the first data line, is for the message.
std::string chosen_columns(const ColumnChoice& choice, std::string_view header, std::size_t count,
                           std::size_t first_data_line, NamedColumns& chosen) {
    std::string_view names[most_column_names];
    const std::size_t named =
        header.empty() ? 0 : std::min({header_column_names(header, names), most_column_names, count});
    std::string problem;
    const auto column = [&](const std::string& wanted) -> std::size_t {
        if (wanted.find_first_not_of("0123456789") == std::string::npos) {
            const std::size_t number = wanted.size() > 3 ? most_column_names + 1 : std::stoul(wanted);
            if (number <= count) return number - 1;
            problem = "column " + wanted + " chosen, but the data lines (from line " +
                      std::to_string(first_data_line) + ") hold " + std::to_string(count) + " numbers";
            return 0;
        }
        const std::string plain = column_plain_name(wanted), base = column_base_name(wanted);
        for (std::size_t k = 0; k < named; ++k)
            if (column_plain_name(names[k]) == plain) return k;
        for (std::size_t k = 0; k < named; ++k)
            if (!base.empty() && column_base_name(names[k]) == base) return k;
        problem = header.empty() ? "no header line names the columns, so '" + wanted + "' names none; give numbers"
                                 : "no column named '" + wanted + "' among the header's (" + std::string(header) + ")";
        return 0;
    };
    chosen = {};
    chosen.angle = column(choice.angle);
    if (problem.empty()) chosen.intensity = column(choice.intensity);
    if (problem.empty() && !choice.error.empty()) {
        chosen.error = column(choice.error);
        chosen.with_error = true;
    }
    return problem;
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
    // whose names the line before it gives, or of other text in the columns
    // that line does not name as those read.
    TextLines lines(bytes);
    std::string_view line, header;
    std::string_view fields[3];
    double first_angle = 0.0;
    std::size_t columns = 0;  // of the data lines: 2 or 3
    std::optional<double> wavelength;
    // A header line that names another axis than 2-theta as the one scanned
    // refuses the scan, once its data are found.
    std::string other_axis;
    const auto axis_refused = [&] { return looks_like_text(bytes) ? refused_scan_file(other_axis) : refuse(""); };
    while (columns == 0 && lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        if (is_comment(line)) {
            header = line;
            if (other_axis.empty()) other_axis = axis_line_refusal(line);
            continue;
        }
        const std::size_t count = number_count(line, fields, first_angle);
        if (count == 0) {
            // A data line whose other columns hold dates, times or words, of
            // a header that names the columns read; else a title or the
            // columns' names.
            std::string_view row[most_column_names];
            const std::size_t found = split_fields(line, separators, row, most_column_names);
            const HeaderColumns named = header_columns(header, found);
            if (named.outcome == HeaderColumns::Outcome::named && named_fields_are_numbers(row, named.columns)) {
                if (!other_axis.empty()) return axis_refused();
                return read_named_columns(lines, line, found, named.columns, std::move(file), bytes, wavelength);
            }
            header = line;
            if (other_axis.empty()) other_axis = axis_line_refusal(line);
            continue;
        }
        if (count == 1) {
            // A lone number before the data: the wavelength on the first
            // line; else a point count or an angle of another layout may
            // stand there.
            const std::optional<double> given = lines.number() == 1 ? first_line_wavelength(line) : std::nullopt;
            if (given) wavelength = given;
            else file.ambiguous = true;
            continue;
        }
        if (!other_axis.empty()) return axis_refused();
        HeaderColumns named = header_columns(header, count);
        // Four columns, the angle first and the intensity last, are the
        // dialogue's Daresbury layout, which is read only when named.
        if (named.outcome == HeaderColumns::Outcome::named && count == 4 && named.columns.angle == 0 &&
            named.columns.intensity == 3)
            named = {};
        switch (named.outcome) {
            case HeaderColumns::Outcome::unnamed: break;
            case HeaderColumns::Outcome::other_axis:
                return looks_like_text(bytes) ? refused_scan_file(named.message) : refuse("");
            case HeaderColumns::Outcome::unclear: {
                if (!looks_like_text(bytes)) return refuse("");
                ScanFile unclear;
                unclear.problem = ScanFileProblem::ambiguous;
                unclear.message = named.message;
                return unclear;
            }
            case HeaderColumns::Outcome::named: {
                // The first two columns, and the third where it is named as
                // the error, are read the quick way; any other choice field
                // by field.
                const NamedColumns& chosen = named.columns;
                const bool quick = chosen.angle == 0 && chosen.intensity == 1 &&
                                   (count == 2 || (count == 3 && chosen.with_error && chosen.error == 2));
                if (!quick) return read_named_columns(lines, line, count, chosen, std::move(file), bytes, wavelength);
                break;
            }
        }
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
    if (wavelength) scan.wavelengths = stored_wavelengths(*wavelength);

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
    // The header: up to the first line of two numbers or more, or of other
    // text in the columns not chosen, below a header that names each column.
    TextLines lines(bytes);
    std::string_view line, header;
    std::string_view fields[most_column_names];
    std::size_t count = 0;
    std::optional<double> wavelength;
    std::string other_axis;  // a header line's other axis scanned: the scan is refused
    while (count == 0 && lines.next(line)) {
        line = trimmed(line);
        if (line.empty()) continue;
        const std::size_t found = split_fields(line, separators, fields, most_column_names);
        if (lines.number() == 1 && found == 1) wavelength = first_line_wavelength(line);
        if (other_axis.empty()) other_axis = axis_line_refusal(line);
        if (!is_comment(line) && found <= most_column_names) {
            bool numbers = found >= 2;
            double value;
            for (std::size_t k = 0; k < found && numbers; ++k) numbers = read_double(fields[k], value);
            std::string_view names[most_column_names];
            NamedColumns chosen;
            if (numbers || (!header.empty() && header_column_names(header, names) == found &&
                            chosen_columns(choice, header, found, 0, chosen).empty() &&
                            named_fields_are_numbers(fields, chosen))) {
                count = found;
                break;
            }
        }
        header = line;
    }
    if (count == 0) return wrong_kind_file("no line of two numbers or more");

    NamedColumns chosen;
    if (std::string problem = chosen_columns(choice, header, count, lines.number(), chosen); !problem.empty())
        return wrong_kind_file(problem);
    if (!other_axis.empty()) return refused_scan_file(other_axis);
    // A column headed as another axis is not read as 2-theta, chosen or not.
    std::string_view names[most_column_names];
    if (!header.empty() && header_column_names(header, names) == count &&
        column_role(names[chosen.angle]) == ColumnRole::other_axis)
        return refused_scan_file("column " + std::to_string(chosen.angle + 1) + ", headed '" +
                                 std::string(names[chosen.angle]) + "', chosen as the angle, holds " +
                                 std::string(other_axis_name(names[chosen.angle])) + ", not 2-theta");
    return read_named_columns(lines, line, count, chosen, ScanFile{}, bytes, wavelength);
}
