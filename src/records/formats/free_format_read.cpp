// Free-format reading: values separated by blanks, tabs, commas or line ends,
// with null values, repeat counts and a slash that ends the read.
//
// A read walks its lines once, left to right. For each item it either uses up
// the pending repeat of the read state or finds the next value on the lines,
// and then converts that value by the item's kind.
#include "records/free_format_read.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "records/failure_report.h"
#include "records/line_reader.h"
#include "records/number_conversion.h"
#include "records/number_scan.h"
#include "records/number_slow_path.h"
#include "records/units.h"

namespace {

// End of file, as the status-returning read returns it.
constexpr int status_end_of_file = -1;

// What a value found on the line is.
enum class ValueKind : std::uint8_t { null, number, logical, quoted };

// The state of one read; it lives on the stack of `read_free_format`.
struct ReadState {
    int unit = 0;
    std::string_view line;  // the current line; the unit keeps its characters
    std::size_t pos = 0;

    // The pending value and how many more items it fills. The number text of
    // r*c points into the current line, which stays put while the repeat is
    // being used up: no line is taken until the next value is looked for.
    ValueKind kind = ValueKind::null;
    std::string_view number_text;
    bool quick = false;  // the number's value for a real item is ready in real_value
    float real_value = 0.0f;
    bool logical_true = false;
    std::int64_t repeats_left = 0;

    bool comma_mark = false;     // a separator comma was consumed since the last value
    bool new_line_mark = false;  // a line was started since the last value
};

// Outcome of looking for the next value: one was found, a slash ends the
// read, or the read failed with that status.
constexpr int found_value = 0;
constexpr int found_slash = -2;

bool take_next_line(ReadState& s) {
    if (!take_line(s.unit, s.line)) return false;
    s.pos = 0;
    s.new_line_mark = true;
    return true;
}

bool at_line_end(const ReadState& s) { return s.pos == s.line.size(); }
char current(const ReadState& s) { return s.line[s.pos]; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The first column from `pos` on that is not a blank or a tab, or `size`.
// Data lines are mostly blanks in front of right-justified numbers, so the
// blanks are passed over eight columns at a time while that many are left:
// in the eight characters taken as one word, blanks become zero bytes, and
// the first byte that is not zero is the first column that is no blank. A
// tab, and the last columns of the line, are passed over one by one. Always
// inlined: it runs before every value read, and a call would cost about as
// much as the blanks.
[[gnu::always_inline]] inline std::size_t skip_blanks(const char* line, std::size_t pos, std::size_t size) {
    constexpr std::uint64_t eight_blanks = 0x2020202020202020u;
    while (size - pos >= 8) {
        std::uint64_t word;
        std::memcpy(&word, line + pos, 8);
        const std::uint64_t other = word ^ eight_blanks;
        if (other != 0) {
            // The first column holds the lowest byte on a little-endian machine, the highest elsewhere.
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(other) : std::countl_zero(other);
            pos += static_cast<std::size_t>(bits / 8);
            if (line[pos] != '\t') return pos;
            break;
        }
        pos += 8;
    }
    while (pos != size && is_blank(line[pos])) ++pos;
    return pos;
}

bool starts_logical(const ReadState& s) {
    auto letter = [](char c) { return c == 'T' || c == 't' || c == 'F' || c == 'f'; };
    const char c = current(s);
    if (letter(c)) return true;
    return c == '.' && s.pos + 1 < s.line.size() && letter(s.line[s.pos + 1]);
}

void set_value(ReadState& s, ValueKind kind, std::int64_t repeats) {
    s.kind = kind;
    s.repeats_left = repeats;
    s.comma_mark = false;
    s.new_line_mark = false;
}

// A logical token runs to the next blank, tab, comma, slash, closing
// parenthesis or line end; only its letter counts.
void take_logical(ReadState& s) {
    if (current(s) == '.') ++s.pos;
    s.logical_true = current(s) == 'T' || current(s) == 't';
    while (!at_line_end(s)) {
        const char c = current(s);
        if (is_blank(c) || c == ',' || c == '/' || c == ')') break;
        ++s.pos;
    }
}

// A quoted token runs to the same quote character, a doubled quote standing
// for one, and may go on over further lines. No item takes its text, so only
// its end is looked for.
int take_quoted(ReadState& s) {
    const char quote = current(s);
    ++s.pos;
    for (;;) {
        if (at_line_end(s)) {
            if (!take_next_line(s)) return status_end_of_file;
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

// The number token at the position, checked; the position moves past it.
// A token the quick road takes is converted on the way, for a real item to take.
std::string_view take_number_text(ReadState& s, int& status) {
    const std::size_t start = s.pos;
    const NumberScan scan = scan_number_token(s.line, start);
    s.pos += scan.length;
    status = scan.status;
    s.quick = scan.quick;
    s.real_value = scan.value;
    return s.line.substr(start, scan.length);
}

// The value after "r*": the token that starts right after the asterisk, or
// r null values when a blank, tab, comma, slash or the line end follows it.
int take_repeated_value(ReadState& s, std::int32_t r) {
    const std::int64_t repeats = r > 0 ? r : 1;
    if (at_line_end(s) || is_blank(current(s)) || current(s) == ',' || current(s) == '/') {
        const bool comma = !at_line_end(s) && current(s) == ',';
        if (!at_line_end(s) && current(s) != '/') ++s.pos;  // consumed with the count
        set_value(s, ValueKind::null, repeats);
        s.comma_mark = comma;
        return found_value;
    }
    if (current(s) == '\'' || current(s) == '"') {
        if (const int status = take_quoted(s)) return status;
        set_value(s, ValueKind::quoted, repeats);
        return found_value;
    }
    if (starts_logical(s)) {
        take_logical(s);
        set_value(s, ValueKind::logical, repeats);
        return found_value;
    }
    int status = 0;
    s.number_text = take_number_text(s, status);
    if (status != 0) return status;
    set_value(s, ValueKind::number, repeats);
    return found_value;
}

// Finds the next value from the current position on, taking further lines as
// needed, and makes it the pending value for at least one item.
int find_value(ReadState& s) {
    for (;;) {
        // Local copies keep the scan in registers: the line's characters could
        // otherwise be taken to overlap the read state.
        const char* const line = s.line.data();
        const std::size_t size = s.line.size();
        const std::size_t pos = skip_blanks(line, s.pos, size);
        s.pos = pos;
        if (pos == size) {
            if (!take_next_line(s)) return status_end_of_file;
            continue;
        }
        const char c = line[pos];
        // A digit or a sign can only start a number token.
        const bool number_start = (c >= '0' && c <= '9') || c == '-' || c == '+';
        if (!number_start && c == '/') return found_slash;
        if (!number_start && c == ',') {
            ++s.pos;
            if (s.comma_mark || s.new_line_mark) {
                set_value(s, ValueKind::null, 1);
                s.comma_mark = true;  // a comma right after a null value is another one
                return found_value;
            }
            s.comma_mark = true;  // the separator of the value before it
            continue;
        }
        if (!number_start && (c == '\'' || c == '"')) {
            if (const int status = take_quoted(s)) return status;
            set_value(s, ValueKind::quoted, 1);
            return found_value;
        }
        if (!number_start && starts_logical(s)) {
            take_logical(s);
            set_value(s, ValueKind::logical, 1);
            return found_value;
        }
        int status = 0;
        const std::string_view text = take_number_text(s, status);
        if (!at_line_end(s) && current(s) == '*') {
            std::int32_t r = 0;
            if (status != 0) return status;  // no count before the asterisk, too
            if (const int conversion = convert_repeat_count(text, r)) return conversion;
            ++s.pos;
            return take_repeated_value(s, r);
        }
        if (status != 0) return status;
        s.number_text = text;
        set_value(s, ValueKind::number, 1);
        return found_value;
    }
}

// Gives the pending value to one integer variable; a null value leaves it as it is.
int fill_integer(const ReadState& s, std::int32_t& place) {
    switch (s.kind) {
        case ValueKind::null:
            return 0;
        case ValueKind::quoted:
            return error_input_conversion;
        case ValueKind::logical:
            place = s.logical_true ? -1 : 0;
            return 0;
        case ValueKind::number:
            return convert_integer_token(s.number_text, place);
    }
    return 0;
}

// Gives the pending value to one real variable; a null value leaves it as it is.
int fill_real(const ReadState& s, float& place) {
    switch (s.kind) {
        case ValueKind::null:
            return 0;
        case ValueKind::quoted:
            return error_input_conversion;
        case ValueKind::logical:
            place = s.logical_true ? -1.0f : 0.0f;
            return 0;
        case ValueKind::number:
            if (s.quick) {
                place = s.real_value;
                return 0;
            }
            // The scan has checked the token already; only the slow road is left.
            return round_real_token(s.number_text, place);
    }
    return 0;
}

// Fills one variable from the pending value, finding the next value first when
// the pending one is used up: 0, found_slash when a slash ends the read, or
// the failure.
template <typename Place, int (*fill)(const ReadState&, Place&)>
int take_item(ReadState& s, Place& place) {
    if (s.repeats_left == 0) {
        const int found = find_value(s);
        if (found == found_slash) return found_slash;
        if (found != found_value) return found;
    }
    if (const int status = fill(s, place)) return status;
    --s.repeats_left;
    return 0;
}

// Where the values of a run of reals go. Value k of a run goes to at(k);
// a value that is not kept is checked like any other, and its conversion
// left out where the quick road takes it.
//
// The cells of one run of variables, one after the other.
struct RunCells {
    float* first;
    float& at(std::int32_t k) const { return first[k]; }
    static bool kept(std::int32_t) { return true; }
};

// The cells of record `row` of read_real_rows: cell `row` of each kept
// column, and a scratch cell for a column whose values are dropped.
struct RowCells {
    float* const* columns;
    float* scratch;
    std::uint32_t kept_columns;  // bit k set: column k is kept
    std::int32_t row = 0;
    float& at(std::int32_t k) const { return kept(k) ? columns[k][row] : scratch[k]; }
    bool kept(std::int32_t k) const { return (kept_columns >> k & 1u) != 0; }
};

// Takes number tokens that the quick road takes (it leaves a repeat count
// alone) into cells k, k + 1 ... count - 1, from `pos` of the line on, each
// after the blanks before it, until one of them is not such a token or the
// line ends; returns the index after the last cell filled, with `pos` after
// the last token taken. A loop of its own over local copies of the line and
// the position, which stay in registers: nearly every number of a data file
// goes through it. A value not kept is scanned by a copy of the scan whose
// value nobody uses, so that the compiler leaves its conversion out.
template <typename Cells>
[[gnu::always_inline]] inline std::int32_t take_plain_reals(std::string_view line, std::size_t& pos, const Cells& cells,
                                                            std::int32_t k, std::int32_t count) {
    const char* const text = line.data();
    const std::size_t size = line.size();
    std::size_t at = pos;
    for (; k != count; ++k) {
        at = skip_blanks(text, at, size);
        const bool kept = cells.kept(k);
        float value = 0.0f, dropped;
        const std::size_t length = kept ? scan_quick_real(line, at, value) : scan_quick_real(line, at, dropped);
        if (length == 0) break;
        if (kept) cells.at(k) = value;
        at += length;
    }
    pos = at;
    return k;
}

// Fills real cells k to count - 1, one after the other, as that many real items.
// The usual item, with no value pending and a number token next (on this
// line or a later one) that the quick road takes and that is no repeat
// count, is taken by take_plain_reals: converted by the scan that finds it,
// it leaves the read state as find_value and fill_real would. Any other
// item goes through take_item.
template <typename Cells>
[[gnu::always_inline]] inline int take_reals(ReadState& s, const Cells& cells, std::int32_t count,
                                             std::int32_t k = 0) {
    while (k < count) {
        if (s.repeats_left == 0) {
            const std::int32_t reached = take_plain_reals(s.line, s.pos, cells, k, count);
            if (reached != k) {
                s.comma_mark = false;
                s.new_line_mark = false;
                k = reached;
                if (k == count) break;
            }
            // At the end of the line the next one is taken, as find_value takes it.
            if (skip_blanks(s.line.data(), s.pos, s.line.size()) == s.line.size()) {
                if (!take_next_line(s)) return status_end_of_file;
                continue;
            }
        }
        if (const int status = take_item<float, fill_real>(s, cells.at(k))) return status;
        ++k;
    }
    return 0;
}

int take_one(ReadState& s, const InItem& item) {
    if (item.kind == InItem::integer)
        return take_item<std::int32_t, fill_integer>(s, *static_cast<std::int32_t*>(item.place));
    // A run of reals is read exactly as that many real items in a row.
    return take_reals(s, RunCells{static_cast<float*>(item.place)}, item.kind == InItem::real ? 1 : item.count);
}

int read_items(ReadState& s, std::span<const InItem> items) {
    if (!take_next_line(s)) return status_end_of_file;
    for (const InItem& item : items) {
        const int status = take_one(s, item);
        if (status == found_slash) return 0;
        if (status != 0) return status;
    }
    // The rest of the last line is dropped: the next read takes a new line.
    return 0;
}

// What a read that did not give 0 leaves the caller: the status, or the
// failure reported when the caller asked for no status.
int finish_read(int unit, int status, bool return_status) {
    if (status == 0 || return_status) return status;
    report_unit_failure(status == status_end_of_file ? error_end_of_file : status, unit);
}

}  // namespace

int read_free_format(int unit, std::span<const InItem> items, bool return_status) {
    ReadState state;
    state.unit = unit;
    return finish_read(unit, read_items(state, items), return_status);
}

// Each record starts with its own line. The usual record, all of whose values
// take_plain_reals takes from that line, needs no read state; any other goes
// on from where take_plain_reals stopped with the state a fresh read would
// have there: no value pending, no separator seen, and the line just started
// when no value was taken from it.
int read_real_rows(int unit, std::span<float* const> columns, std::int32_t& rows, bool return_status) {
    const std::int32_t width = static_cast<std::int32_t>(std::min(columns.size(), widest_real_row));
    float scratch[widest_real_row];
    std::uint32_t kept_columns = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(width); ++k)
        if (columns[k] != nullptr) kept_columns |= 1u << k;
    RowCells cells{columns.data(), scratch, kept_columns};
    int status = 0;
    for (; cells.row < rows; ++cells.row) {
        std::string_view line;
        if (!take_line(unit, line)) {
            status = status_end_of_file;
            break;
        }
        std::size_t pos = 0;
        const std::int32_t reached = take_plain_reals(line, pos, cells, 0, width);
        if (reached == width) continue;
        ReadState state;
        state.unit = unit;
        state.line = line;
        state.pos = pos;
        state.new_line_mark = reached == 0;
        status = take_reals(state, cells, width, reached);
        if (status == found_slash) status = 0;
        if (status != 0) break;
    }
    rows = cells.row;
    return finish_read(unit, status, return_status);
}
