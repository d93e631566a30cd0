// Free-format reading of items and of rows of reals. A read walks its lines
// once, left to right. Most values are short numbers on the quick path, read
// straight into their items; any other item goes through the read state.
#include "records/formats/free_format_read.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/formats/free_format_values.h"
#include "records/numbers/quick_path.h"

namespace {

using namespace free_format;

// Where the values of a run of reals go. Value k of a run goes to at(k);
// a value that is not kept is checked like any other, and its conversion
// left out where the quick path reads it.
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

// Reads the short number tokens that the quick path reads (it leaves a
// repeat count alone) into cells k, k + 1 ... count - 1, from `pos` of the
// line on, each after the blanks before it, until one of them is not such a
// token or the line ends; returns the index after the last cell filled, with
// `pos` after the last token read. A loop of its own over local copies of
// the line and the position, which stay in registers: nearly every number of
// a data file goes through it. A value not kept is read by a copy of the
// quick path whose value nobody uses, so that the compiler leaves its
// conversion out.
template <typename Cells>
[[gnu::always_inline]] inline std::int32_t read_short_reals(std::string_view line, std::size_t& pos, const Cells& cells,
                                                            std::int32_t k, std::int32_t count) {
    const char* const text = line.data();
    const std::size_t size = line.size();
    std::size_t at = pos;
    for (; k != count; ++k) {
        at = skip_blanks(text, at, size);
        const bool kept = cells.kept(k);
        float value = 0.0f, dropped;
        const std::size_t length = kept ? try_short_real(line, at, value) : try_short_real(line, at, dropped);
        if (length == 0) break;
        if (kept) cells.at(k) = value;
        at += length;
    }
    pos = at;
    return k;
}

// Fills real cells k to count - 1, one after the other, as that many real
// items. The usual item, with no value pending and a short number token next
// (on this line or a later one), is read by read_short_reals; the state is
// then settled as the values had been found one by one. Any other item goes
// through fill_item.
template <typename Cells>
[[gnu::always_inline]] inline int read_reals(ReadState& s, const Cells& cells, std::int32_t count, std::int32_t k = 0) {
    while (k < count) {
        if (s.repeats_left == 0) {
            const std::int32_t reached = read_short_reals(s.line, s.pos, cells, k, count);
            if (reached != k) {
                settle_value(s, ValueKind::null, 0);
                k = reached;
                if (k == count) break;
            }
            // At the end of the line the next one is read, as find_value reads it.
            if (skip_blanks(s.line.data(), s.pos, s.line.size()) == s.line.size()) {
                if (!next_line(s)) return status_end_of_file;
                continue;
            }
        }
        if (const int status = fill_item(s, cells.at(k))) return status;
        ++k;
    }
    return 0;
}

int read_item(ReadState& s, const InItem& item) {
    if (item.kind == InItem::integer) return fill_item(s, *static_cast<std::int32_t*>(item.place));
    // A run of reals is read exactly as that many real items in a row.
    return read_reals(s, RunCells{static_cast<float*>(item.place)}, item.kind == InItem::real ? 1 : item.count);
}

int read_items(ReadState& s, std::span<const InItem> items) {
    if (!next_line(s)) return status_end_of_file;
    for (const InItem& item : items) {
        const int status = read_item(s, item);
        if (status == found_slash) return 0;
        if (status != 0) return status;
    }
    // The rest of the last line is dropped: the next read starts a new line.
    return 0;
}

}  // namespace

int read_free_format(LineSource& lines, std::span<const InItem> items) {
    ReadState state{lines};
    return read_items(state, items);
}

// Each record starts with its own line. The usual record, all of whose values
// read_short_reals reads from that line, needs no read state; any other goes
// on from where read_short_reals stopped, with the state a read that had
// found those values one by one would have there.
namespace {

int read_rows(LineSource& lines, std::span<float* const> columns, std::int32_t& rows) {
    const std::int32_t width = static_cast<std::int32_t>(std::min(columns.size(), widest_real_row));
    float scratch[widest_real_row];
    std::uint32_t kept_columns = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(width); ++k)
        if (columns[k] != nullptr) kept_columns |= 1u << k;
    RowCells cells{columns.data(), scratch, kept_columns};
    int status = 0;
    for (; cells.row < rows; ++cells.row) {
        std::string_view line;
        if (!lines.next(line)) {
            status = status_end_of_file;
            break;
        }
        std::size_t pos = 0;
        const std::int32_t reached = read_short_reals(line, pos, cells, 0, width);
        if (reached == width) continue;
        ReadState state{lines};
        start_line(state, line);
        state.pos = pos;
        if (reached != 0) settle_value(state, ValueKind::null, 0);
        status = read_reals(state, cells, width, reached);
        if (status == found_slash) status = 0;
        if (status != 0) break;
    }
    rows = cells.row;
    return status;
}

}  // namespace

int read_real_rows(LineSource& lines, std::span<float* const> columns, std::int32_t& rows) {
    return read_rows(lines, columns, rows);
}
