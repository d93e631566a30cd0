// Format control for fixed-layout writing: walks the layout, places fields and
// literal texts in the record and adds each finished record to the text.
#include "records/formats/fixed_layout_write.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "records/fields/fields.h"

namespace {

// The line end is added with the record, from the columns right after it, so
// that the record goes to the text in one piece.
constexpr std::size_t line_end_columns = 2;

// The record under construction, in the text's record columns: they are kept
// with the text and only ever grow, so a record costs no allocation and no
// resizing. Its first `filled` columns are the record (the filled length).
// Fields and texts are placed at the current column, which is never before
// the filled length. Every column from the filled length on is blank between
// records and fields, so a skip only moves the current column: the columns it
// passes over are blank already when something is written after them.
struct Record {
    std::string& storage;
    char* columns;
    std::size_t capacity;    // columns that may hold the record, line end not counted
    std::size_t column = 0;  // the current column, counted from 0
    std::size_t filled = 0;
    bool no_line_end = false;
};

void grow(Record& record, std::size_t needed) {
    record.storage.resize(std::max(needed + line_end_columns, 2 * record.storage.size()), ' ');
    record.columns = record.storage.data();
    record.capacity = record.storage.size() - line_end_columns;
}

// An empty record on the text's record columns, which always have room for a line end.
Record new_record(RecordText& text) {
    Record record{text.record_columns, text.record_columns.data(), 0};
    if (text.record_columns.size() < line_end_columns) grow(record, 0);
    record.capacity = text.record_columns.size() - line_end_columns;
    return record;
}

// Makes room for `width` columns at the current column and returns them; the
// current column and the filled length move past them.
std::span<char> reserve_columns(Record& record, std::size_t width) {
    const std::size_t column = record.column;
    const std::size_t end = column + width;
    if (end > record.capacity) grow(record, end);
    record.filled = end;
    record.column = end;
    return {record.columns + column, width};
}

// Blanks the record's columns for the next one.
void clear(Record& record) {
    std::memset(record.columns, ' ', record.filled);
    record.column = 0;
    record.filled = 0;
    record.no_line_end = false;
}

// Adds the record and its line end to the text and blanks its columns for the next one.
void finish_record(RecordText& text, Record& record) {
    std::size_t length = record.filled;
    if (!record.no_line_end) {
        record.columns[length++] = '\r';
        record.columns[length++] = '\n';
    }
    append_record(text, {record.columns, length}, false);  // the line end, if any, is in place already
    std::memset(record.columns, ' ', length);
    record.no_line_end = false;
    record.column = 0;
    record.filled = 0;
}

// Writes one data field from the item; false for an item of another kind than
// the field, a fault in the calling code: nothing wrong is written.
bool write_field(std::span<char> columns, const LayoutItem& field, const OutItem& item) {
    switch (field.op) {
        case LayoutOp::real_field:
            if (item.kind != OutItem::real) break;
            render_real_field(columns, field.decimals, item.real_value);
            return true;
        case LayoutOp::int_field:
            if (item.kind != OutItem::integer) break;
            render_int_field(columns, item.int_value);
            return true;
        case LayoutOp::char_field:
            if (item.kind != OutItem::character) break;
            render_char_field(columns, item.text);
            return true;
        default:
            break;
    }
    return false;
}

// Walks the layout until a data field finds no item left, or the layout ends
// with none left; the record under construction is left for the caller.
// Returns false at a fault of the layout or its items, at once.
// `Fields` gives the data fields their items and receives the finished records:
//   left()           whether an item is left for the next data field
//   used()           how many items were used so far
//   place(field, c)  fills the columns c of the field from the next item;
//                    false when the field does not fit it
//   finish(record, at_layout_end)
//                    receives the finished record, at the end of the layout
//                    or at a "/"; false when the record is not what is needed
template <typename Fields>
bool walk_layout(Record& record, Layout layout, Fields& fields) {
    OpenGroups groups;
    std::size_t reversion = 0;     // where the layout starts again when items are left
    std::size_t used_at_pass = 0;  // items used before the current pass through the layout
    std::size_t at = 0;
    for (;;) {
        if (at == layout.size()) {
            if (!fields.left()) return true;
            // A pass that used no item would repeat for ever.
            if (fields.used() == used_at_pass) return false;
            used_at_pass = fields.used();
            if (!fields.finish(record, true)) return false;
            groups.depth = 0;
            at = reversion;
            continue;
        }
        const LayoutItem& item = layout[at];
        switch (item.op) {
            case LayoutOp::group:
                if (groups.depth == 0) reversion = at;
                if (!groups.open(at + 1, item.count)) return false;
                break;
            case LayoutOp::group_end:
                if (groups.depth == 0) return false;
                if (std::size_t first; groups.next_pass(first)) {
                    at = first;
                    continue;
                }
                break;
            case LayoutOp::real_field:
            case LayoutOp::int_field:
            case LayoutOp::char_field:
                for (int r = 0; r < item.count; ++r) {
                    if (!fields.left()) return true;
                    if (!fields.place(item, reserve_columns(record, static_cast<std::size_t>(item.width))))
                        return false;
                }
                break;
            case LayoutOp::text:
                // Most literals are one character long: a comma between counts.
                if (item.literal.size() == 1) reserve_columns(record, 1)[0] = item.literal[0];
                else item.literal.copy(reserve_columns(record, item.literal.size()).data(), item.literal.size());
                break;
            case LayoutOp::skip:
                record.column += static_cast<std::size_t>(item.count);
                break;
            case LayoutOp::record_end:
                if (!fields.finish(record, false)) return false;
                break;
            case LayoutOp::no_line_end:
                record.no_line_end = true;
                break;
        }
        ++at;
    }
}

// The items of one write, each filling the next data field; records go to the text.
struct ItemFields {
    RecordText& text;
    std::span<const OutItem> items;
    std::size_t next = 0;

    bool left() const { return next != items.size(); }
    std::size_t used() const { return next; }
    bool place(const LayoutItem& field, std::span<char> columns) { return write_field(columns, field, items[next++]); }
    bool finish(Record& record, bool) {
        finish_record(text, record);
        return true;
    }
};

// Walks two passes through the layout with fields of kind `op` and makes sure
// they write the same shape: every later pass then starts where the second
// one did (the reversion point, with no group open) and writes it again.
// A record of data values is mostly the same shape again and again, so the
// layout is walked once for its shape, and each record then only renders its
// fields into a copy of that shape.
struct PlanFields {
    const std::string& storage;  // the record columns, where a field's column is counted from
    LayoutOp op;
    RecordPlan& plan;
    int passes = 0;
    FieldPlace second[max_planned_fields] = {};  // the data fields of the second pass
    std::size_t second_count = 0;
    std::size_t placed = 0;

    bool left() const { return passes < 2; }
    std::size_t used() const { return placed; }
    bool place(const LayoutItem& field, std::span<char> columns) {
        if (field.op != op) return false;
        const std::size_t column = static_cast<std::size_t>(columns.data() - storage.data());
        const FieldPlace place{column, columns.size(), field.decimals};
        FieldPlace* const list = passes == 0 ? plan.fields : second;
        std::size_t& count = passes == 0 ? plan.field_count : second_count;
        if (count == max_planned_fields) return false;
        list[count++] = place;
        ++placed;
        return true;
    }
    bool finish(Record& record, bool at_layout_end) {
        // One pass is one whole record with its line end.
        if (!at_layout_end || record.no_line_end) return false;
        const std::string_view shape(record.columns, record.filled);
        if (passes == 0) {
            plan.columns.assign(shape);
            plan.length = record.filled;
        } else if (shape != plan.columns || second_count != plan.field_count ||
                   !std::equal(second, second + second_count, plan.fields, [](const FieldPlace& a, const FieldPlace& b) {
                       return a.column == b.column && a.width == b.width && a.decimals == b.decimals;
                   })) {
            return false;
        }
        ++passes;
        clear(record);
        return true;
    }
};

// Makes the text's plan for the layout with fields of kind `op`; false when
// the layout does not write one record of one shape for each pass.
bool make_plan(RecordText& text, Layout layout, LayoutOp op) {
    RecordPlan& plan = text.plan;
    plan.field_count = 0;
    plan.length = 0;
    plan.columns.clear();
    Record record = new_record(text);
    PlanFields fields{text.record_columns, op, plan};
    const bool planned = walk_layout(record, layout, fields);
    clear(record);  // the texts of a third pass up to its first field, or a faulty pass
    plan.columns.append("\r\n");
    return planned;
}

// Writes the values under the layout, planned for fields of kind `op`,
// plan.field_count to a record; `render` fills the fields of a record from
// its values. A last record with fewer values is left to the general walk,
// which ends it where the values end.
template <typename Value>
void write_planned(RecordText& text, Layout layout, std::span<const Value> values, LayoutOp op,
                   void (*render)(char*, std::span<const FieldPlace>, const Value*), OutItem (*item_of)(Value)) {
    if (values.empty() || text.fault) return;
    if (!make_plan(text, layout, op)) {
        text.fault = true;
        return;
    }
    const RecordPlan& plan = text.plan;
    const std::size_t per_record = plan.field_count;
    const std::size_t whole_records = values.size() / per_record;
    char* const columns = text.plan.columns.data();
    const std::string_view bytes(columns, plan.length + line_end_columns);
    const std::span<const FieldPlace> fields(plan.fields, per_record);
    const Value* next = values.data();
    for (std::size_t r = 0; r < whole_records; ++r, next += per_record) {
        render(columns, fields, next);
        text.bytes.append(bytes);  // the line end is in place already
    }
    const std::size_t rest = values.size() - whole_records * per_record;
    if (rest == 0) return;
    OutItem items[max_planned_fields];
    for (std::size_t k = 0; k < rest; ++k) items[k] = item_of(next[k]);
    write_fixed_layout(text, layout, std::span<const OutItem>(items, rest));
}

}  // namespace

void write_fixed_layout(RecordText& text, Layout layout, std::span<const OutItem> items) {
    if (text.fault) return;
    Record record = new_record(text);
    ItemFields fields{text, items};
    if (walk_layout(record, layout, fields)) return finish_record(text, record);
    // The record under construction is dropped; its columns are blank for the next write.
    clear(record);
    text.fault = true;
}

void write_real_records(RecordText& text, Layout layout, std::span<const float> values) {
    write_planned(text, layout, values, LayoutOp::real_field, render_real_fields, real_item);
}

void write_int_records(RecordText& text, Layout layout, std::span<const std::int32_t> values) {
    write_planned(text, layout, values, LayoutOp::int_field, render_int_fields, int_item);
}
