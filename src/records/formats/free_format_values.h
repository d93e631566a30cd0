// Free-format values: the state of one read, the next value found on the
// lines, and that value given to an item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/lines/line_source.h"
#include "records/numbers/number_token.h"
#include "records/words/character_words.h"

namespace free_format {

/// End of file, as the status-returning read returns it.
inline constexpr int status_end_of_file = -1;
/// Outcome of looking for the next value: one was found, or a slash ends the
/// read; any other outcome is the status the read failed with.
inline constexpr int found_value = 0;
inline constexpr int found_slash = -2;

/// What a value found on the line is.
enum class ValueKind : std::uint8_t { null, number, logical, quoted };

/// The state of one read; it lives on the stack of the read.
struct ReadState {
    explicit ReadState(LineSource& lines) : source(&lines) {}

    LineSource* source;     // where the lines come from
    std::string_view line;  // the current line; the source keeps its characters
    std::size_t pos = 0;

    // The pending value and how many more items it fills. The number token of
    // r*c points into the current line, which stays put while the repeat is
    // being used up: no line is read until the next value is looked for.
    ValueKind kind = ValueKind::null;
    NumberToken number;
    bool logical_true = false;
    std::int64_t repeats_left = 0;

    bool comma_mark = false;     // a separator comma was passed since the last value
    bool new_line_mark = false;  // a line was started since the last value
};

/// The one change of the pending value: `kind` now fills `repeats` more
/// items, and no separator and no new line has been seen since it. Every
/// value found passes here, and so does every run of values the quick path
/// read straight into their items (as a null value for no more items), so
/// that the read goes on from the state a value found one by one leaves.
inline void settle_value(ReadState& s, ValueKind kind, std::int64_t repeats) {
    s.kind = kind;
    s.repeats_left = repeats;
    s.comma_mark = false;
    s.new_line_mark = false;
}

/// Makes `line` the current line, from its start.
inline void start_line(ReadState& s, std::string_view line) {
    s.line = line;
    s.pos = 0;
    s.new_line_mark = true;
}

/// Reads the next line into the state; false at end of file.
inline bool next_line(ReadState& s) {
    std::string_view line;
    if (!s.source->next(line)) return false;
    start_line(s, line);
    return true;
}

/// The first column from `pos` on that is not a blank or a tab, or `size`.
/// Data lines are mostly blanks in front of right-justified numbers, so the
/// blanks are passed over eight columns at a time while that many are left:
/// in the eight characters loaded as one word, blanks become zero bytes, and
/// the first byte that is not zero is the first column that is no blank. A
/// tab, and the last columns of the line, are passed over one by one. Always
/// inlined: it runs before every value read, and a call would cost about as
/// much as the blanks.
[[gnu::always_inline]] inline std::size_t skip_blanks(const char* line, std::size_t pos, std::size_t size) {
    while (size - pos >= 8) {
        const std::uint64_t other = load_word(line + pos) ^ eight_blanks;
        if (other != 0) {
            pos += first_nonzero_byte(other);
            if (line[pos] != '\t') return pos;
            break;
        }
        pos += 8;
    }
    while (pos != size && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    return pos;
}

/// Finds the next value from the current position on, reading further lines
/// as needed, and makes it the pending value for at least one item:
/// found_value, found_slash, or the status the read fails with.
int find_value(ReadState& s);

/// Fills one variable from the pending value, finding the next value first
/// when the pending one is used up; a null value leaves the variable as it
/// is. 0, found_slash when a slash ends the read, or the failure.
int fill_item(ReadState& s, std::int32_t& place);
int fill_item(ReadState& s, float& place);

}  // namespace free_format
