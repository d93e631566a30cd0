// Free-format values: values separated by blanks, tabs, commas or line ends,
// with null values, repeat counts and a slash that ends the read. The next
// value is found on the lines, left to right, and given to an item by its kind.
#include "records/formats/free_format_values.h"

#include "records/errors/runtime_errors.h"
#include "records/numbers/number_conversion.h"

namespace free_format {

namespace {

bool at_line_end(const ReadState& s) { return s.pos == s.line.size(); }
char current(const ReadState& s) { return s.line[s.pos]; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool starts_logical(const ReadState& s) {
    auto letter = [](char c) { return c == 'T' || c == 't' || c == 'F' || c == 'f'; };
    const char c = current(s);
    if (letter(c)) return true;
    return c == '.' && s.pos + 1 < s.line.size() && letter(s.line[s.pos + 1]);
}

// A logical token runs to the next blank, tab, comma, slash, closing
// parenthesis or line end; only its letter counts.
void read_logical(ReadState& s) {
    if (current(s) == '.') ++s.pos;
    s.logical_true = current(s) == 'T' || current(s) == 't';
    while (!at_line_end(s)) {
        const char c = current(s);
        if (is_blank(c) || c == ',' || c == '/' || c == ')') break;
        ++s.pos;
    }
}

// A quoted token runs to the same quote character, a doubled quote standing
// for one, and may go on over further lines. No item is filled from its
// text, so only its end is looked for.
int skip_quoted(ReadState& s) {
    const char quote = current(s);
    ++s.pos;
    for (;;) {
        if (at_line_end(s)) {
            if (!next_line(s)) return status_end_of_file;
            continue;
        }
        if (current(s) != quote) {
            ++s.pos;
            continue;
        }
        ++s.pos;
        if (at_line_end(s) || current(s) != quote) return 0;
        ++s.pos;
    }
}

int read_repeated_value(ReadState& s, std::int32_t r);

// The value that starts at the position, for `repeats` items: a quoted, a
// logical or a number token. A number token before an asterisk is a repeat
// count when `count_allowed`: the value after the asterisk is then read.
int read_value(ReadState& s, std::int64_t repeats, bool count_allowed) {
    const char c = current(s);
    // A digit or a sign can only start a number token.
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+')) {
        if (c == '\'' || c == '"') {
            if (const int status = skip_quoted(s)) return status;
            settle_value(s, ValueKind::quoted, repeats);
            return found_value;
        }
        if (starts_logical(s)) {
            read_logical(s);
            settle_value(s, ValueKind::logical, repeats);
            return found_value;
        }
    }
    s.number = scan_number_token(s.line, s.pos);
    s.pos += s.number.length;
    if (s.number.status != 0) return s.number.status;  // no count before an asterisk, too
    if (count_allowed && s.number.before_asterisk) {
        std::int32_t r = 0;
        if (const int conversion = convert_repeat_count(s.number, r)) return conversion;
        ++s.pos;
        return read_repeated_value(s, r);
    }
    settle_value(s, ValueKind::number, repeats);
    return found_value;
}

// The value after "r*": the token that starts right after the asterisk, or
// r null values when a blank, tab, comma, slash or the line end follows it.
int read_repeated_value(ReadState& s, std::int32_t r) {
    const std::int64_t repeats = r > 0 ? r : 1;
    if (at_line_end(s) || is_blank(current(s)) || current(s) == ',' || current(s) == '/') {
        const bool comma = !at_line_end(s) && current(s) == ',';
        if (!at_line_end(s) && current(s) != '/') ++s.pos;  // passed with the count
        settle_value(s, ValueKind::null, repeats);
        s.comma_mark = comma;
        return found_value;
    }
    return read_value(s, repeats, false);
}

int convert(const NumberToken& token, std::int32_t& place) { return convert_integer(token, place); }
int convert(const NumberToken& token, float& place) { return convert_real(token, place); }

// Gives the pending value to one variable of either kind.
template <typename Place>
int fill(ReadState& s, Place& place) {
    if (s.repeats_left == 0) {
        const int found = find_value(s);
        if (found != found_value) return found;
    }
    int status = 0;
    switch (s.kind) {
        case ValueKind::null:
            break;
        case ValueKind::quoted:
            status = error_input_conversion;
            break;
        case ValueKind::logical:
            place = s.logical_true ? Place(-1) : Place(0);
            break;
        case ValueKind::number:
            status = convert(s.number, place);
            break;
    }
    if (status != 0) return status;
    --s.repeats_left;
    return 0;
}

}  // namespace

int find_value(ReadState& s) {
    for (;;) {
        // Local copies keep the scan in registers: the line's characters could
        // otherwise be taken to overlap the read state.
        const char* const line = s.line.data();
        const std::size_t size = s.line.size();
        const std::size_t pos = skip_blanks(line, s.pos, size);
        s.pos = pos;
        if (pos == size) {
            if (!next_line(s)) return status_end_of_file;
            continue;
        }
        const char c = line[pos];
        if (c == '/') return found_slash;
        if (c == ',') {
            ++s.pos;
            if (s.comma_mark || s.new_line_mark) {
                settle_value(s, ValueKind::null, 1);
                s.comma_mark = true;  // a comma right after a null value is another one
                return found_value;
            }
            s.comma_mark = true;  // the separator of the value before it
            continue;
        }
        return read_value(s, 1, true);
    }
}

int fill_item(ReadState& s, std::int32_t& place) { return fill(s, place); }
int fill_item(ReadState& s, float& place) { return fill(s, place); }

}  // namespace free_format
