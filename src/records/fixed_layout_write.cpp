// Format control for fixed-layout writing: walks the layout, places fields and
// literal texts in the record and hands each finished record to the unit.
#include "records/fixed_layout_write.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "records/failure_report.h"
#include "records/fields.h"
#include "records/units.h"

namespace {

// The storage of the record under construction. It is kept for the whole run
// and only ever grows, so a record costs no allocation and no resizing. Every
// column from the filled length on is blank between records and fields, so a
// skip only moves the current column: the columns it passes over are blank
// already when something is written after them.
std::string storage;

// The record under construction: its first `filled` columns are the record
// (the filled length). Fields and texts are placed at the current column,
// which is never before the filled length.
struct Record {
    char* columns;
    std::size_t capacity;
    std::size_t column = 0;  // the current column, counted from 0
    std::size_t filled = 0;
    bool no_line_end = false;
};

void grow(Record& record, std::size_t needed) {
    storage.resize(std::max(needed, 2 * storage.size()), ' ');
    record.columns = storage.data();
    record.capacity = storage.size();
}

// Makes room for `width` columns at the current column and returns them; the
// current column and the filled length move past them.
std::span<char> take_columns(Record& record, std::size_t width) {
    const std::size_t column = record.column;
    const std::size_t end = column + width;
    if (end > record.capacity) grow(record, end);
    record.filled = end;
    record.column = end;
    return {record.columns + column, width};
}

// Hands the record to the unit and blanks its columns for the next one.
void finish_record(int unit, Record& record) {
    put_record(unit, {record.columns, record.filled}, !record.no_line_end);
    std::memset(record.columns, ' ', record.filled);
    record.no_line_end = false;
    record.column = 0;
    record.filled = 0;
}

// Writes one data field from the item; an item of another kind than the field is a
// fault in the calling code, and ends the run rather than writing something wrong.
void write_field(int unit, Record& record, const LayoutItem& field, const OutItem& item) {
    const std::span<char> columns = take_columns(record, static_cast<std::size_t>(field.width));
    switch (field.op) {
        case LayoutOp::real_field:
            if (item.kind != OutItem::real) break;
            return render_real_field(columns, field.decimals, item.real_value);
        case LayoutOp::int_field:
            if (item.kind != OutItem::integer) break;
            return render_int_field(columns, item.int_value);
        case LayoutOp::char_field:
            if (item.kind != OutItem::character) break;
            return render_char_field(columns, item.text);
        default:
            break;
    }
    report_unit_failure(error_syntax, unit);
}

// Takes the layout until a data field finds no item left, or the layout ends
// with none left; the record under construction is left for the caller.
void take_layout(int unit, Record& record, Layout layout, std::span<const OutItem> items) {
    std::size_t next_item = 0;
    OpenGroups groups;
    std::size_t reversion = 0;      // where the layout is taken up again when items are left
    std::size_t taken_at_pass = 0;  // items taken before the current pass through the layout
    std::size_t at = 0;
    for (;;) {
        if (at == layout.size()) {
            if (next_item == items.size()) return;
            // A pass that took no item would repeat for ever.
            if (next_item == taken_at_pass) report_unit_failure(error_syntax, unit);
            taken_at_pass = next_item;
            finish_record(unit, record);
            groups.depth = 0;
            at = reversion;
            continue;
        }
        const LayoutItem& item = layout[at];
        switch (item.op) {
            case LayoutOp::group:
                if (groups.depth == 0) reversion = at;
                if (!groups.open(at + 1, item.count)) report_unit_failure(error_syntax, unit);
                break;
            case LayoutOp::group_end:
                if (groups.depth == 0) report_unit_failure(error_syntax, unit);
                if (std::size_t first; groups.next_pass(first)) {
                    at = first;
                    continue;
                }
                break;
            case LayoutOp::real_field:
            case LayoutOp::int_field:
            case LayoutOp::char_field:
                for (int r = 0; r < item.count; ++r) {
                    if (next_item == items.size()) return;
                    write_field(unit, record, item, items[next_item++]);
                }
                break;
            case LayoutOp::text:
                // Most literals are one character long: a comma between counts.
                if (item.literal.size() == 1) take_columns(record, 1)[0] = item.literal[0];
                else item.literal.copy(take_columns(record, item.literal.size()).data(), item.literal.size());
                break;
            case LayoutOp::skip:
                record.column += static_cast<std::size_t>(item.count);
                break;
            case LayoutOp::record_end:
                finish_record(unit, record);
                break;
            case LayoutOp::no_line_end:
                record.no_line_end = true;
                break;
        }
        ++at;
    }
}

}  // namespace

void write_fixed_layout(int unit, Layout layout, std::span<const OutItem> items) {
    Record record{storage.data(), storage.size()};
    take_layout(unit, record, layout, items);
    finish_record(unit, record);
}
