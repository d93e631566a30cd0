// Format control for fixed-layout writing: walks the layout, places fields and
// literal texts in the record and hands each finished record to its sink.
#include "records/formats/fixed_layout_write.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "records/fields/fields.h"
#include "records/units/failure_report.h"
#include "records/units/record_output.h"
#include "records/units/units.h"

namespace {

// The storage of the record under construction. It is kept for the whole run
// and only ever grows, so a record costs no allocation and no resizing. Each
// thread has its own: the command line writes on several threads at once. Every
// column from the filled length on is blank between records and fields, so a
// skip only moves the current column: the columns it passes over are blank
// already when something is written after them.
thread_local std::string storage;

// The line end goes to the system with the record, from the columns right
// after it, so that the record needs no copy on its way out.
constexpr std::size_t line_end_columns = 2;

// The record under construction: its first `filled` columns are the record
// (the filled length). Fields and texts are placed at the current column,
// which is never before the filled length.
struct Record {
    char* columns;
    std::size_t capacity;    // columns that may hold the record, line end not counted
    std::size_t column = 0;  // the current column, counted from 0
    std::size_t filled = 0;
    bool no_line_end = false;
};

void grow(Record& record, std::size_t needed) {
    storage.resize(std::max(needed + line_end_columns, 2 * storage.size()), ' ');
    record.columns = storage.data();
    record.capacity = storage.size() - line_end_columns;
}

// An empty record on the storage, which always has room for a line end.
Record new_record() {
    Record record{storage.data(), 0};
    if (storage.size() < line_end_columns) grow(record, 0);
    record.capacity = storage.size() - line_end_columns;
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

// Puts the record and its line end out to the unit and blanks its columns for the next one.
void finish_record(RecordSink sink, Record& record) {
    std::size_t length = record.filled;
    if (!record.no_line_end) {
        record.columns[length++] = '\r';
        record.columns[length++] = '\n';
    }
    put_record(sink, {record.columns, length}, false);  // the line end, if any, is in place already
    std::memset(record.columns, ' ', length);
    record.no_line_end = false;
    record.column = 0;
    record.filled = 0;
}

// Writes one data field from the item; an item of another kind than the field is a
// fault in the calling code, and ends the run rather than writing something wrong.
void write_field(RecordSink sink, std::span<char> columns, const LayoutItem& field, const OutItem& item) {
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
    report_unit_failure(error_syntax, sink.unit);
}

// Walks the layout until a data field finds no item left, or the layout ends
// with none left; the record under construction is left for the caller.
// `Fields` gives the data fields their items and receives the finished records:
//   left()           whether an item is left for the next data field
//   used()           how many items were used so far
//   place(field, c)  fills the columns c of the field from the next item
//   finish(record, at_layout_end)
//                    receives the finished record, at the end of the layout or at a "/"
//   fault()          ends the run: the layout is unusable
template <typename Fields>
void walk_layout(Record& record, Layout layout, Fields& fields) {
    OpenGroups groups;
    std::size_t reversion = 0;     // where the layout starts again when items are left
    std::size_t used_at_pass = 0;  // items used before the current pass through the layout
    std::size_t at = 0;
    for (;;) {
        if (at == layout.size()) {
            if (!fields.left()) return;
            // A pass that used no item would repeat for ever.
            if (fields.used() == used_at_pass) fields.fault();
            used_at_pass = fields.used();
            fields.finish(record, true);
            groups.depth = 0;
            at = reversion;
            continue;
        }
        const LayoutItem& item = layout[at];
        switch (item.op) {
            case LayoutOp::group:
                if (groups.depth == 0) reversion = at;
                if (!groups.open(at + 1, item.count)) fields.fault();
                break;
            case LayoutOp::group_end:
                if (groups.depth == 0) fields.fault();
                if (std::size_t first; groups.next_pass(first)) {
                    at = first;
                    continue;
                }
                break;
            case LayoutOp::real_field:
            case LayoutOp::int_field:
            case LayoutOp::char_field:
                for (int r = 0; r < item.count; ++r) {
                    if (!fields.left()) return;
                    fields.place(item, reserve_columns(record, static_cast<std::size_t>(item.width)));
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
                fields.finish(record, false);
                break;
            case LayoutOp::no_line_end:
                record.no_line_end = true;
                break;
        }
        ++at;
    }
}

// The items of one write, each filling the next data field; records go to the unit.
struct ItemFields {
    RecordSink sink;
    std::span<const OutItem> items;
    std::size_t next = 0;

    bool left() const { return next != items.size(); }
    std::size_t used() const { return next; }
    void place(const LayoutItem& field, std::span<char> columns) { write_field(sink, columns, field, items[next++]); }
    void finish(Record& record, bool) { finish_record(sink, record); }
    [[noreturn]] void fault() const { report_unit_failure(error_syntax, sink.unit); }
};

// Data fields a planned record may hold.
constexpr std::size_t max_planned_fields = 64;

// The shape of the record that every pass through a layout writes: the
// places of its data fields, and the literal texts and blanks around them in
// plan_columns. A record of data values is mostly the same shape again and
// again, so the layout is walked once for its shape, and each record then
// only renders its fields into a copy of that shape.
struct RecordPlan {
    FieldPlace fields[max_planned_fields];
    std::size_t field_count = 0;
    std::size_t length = 0;  // the filled length, line end not counted
};

// The shape of the planned record: its texts and blanks, followed by its line end.
thread_local std::string plan_columns;

// Walks two passes through the layout with fields of kind `op` and makes sure
// they write the same shape: every later pass then starts where the second
// one did (the reversion point, with no group open) and writes it again.
struct PlanFields {
    RecordSink sink;
    LayoutOp op;
    RecordPlan& plan;
    int passes = 0;
    FieldPlace second[max_planned_fields] = {};  // the data fields of the second pass
    std::size_t second_count = 0;
    std::size_t placed = 0;

    bool left() const { return passes < 2; }
    std::size_t used() const { return placed; }
    void place(const LayoutItem& field, std::span<char> columns) {
        if (field.op != op) fault();
        const std::size_t column = static_cast<std::size_t>(columns.data() - storage.data());
        const FieldPlace place{column, columns.size(), field.decimals};
        FieldPlace* const list = passes == 0 ? plan.fields : second;
        std::size_t& count = passes == 0 ? plan.field_count : second_count;
        if (count == max_planned_fields) fault();
        list[count++] = place;
        ++placed;
    }
    void finish(Record& record, bool at_layout_end) {
        // One pass is one whole record with its line end.
        if (!at_layout_end || record.no_line_end) fault();
        const std::string_view shape(record.columns, record.filled);
        if (passes == 0) {
            plan_columns.assign(shape);
            plan.length = record.filled;
        } else if (shape != plan_columns || second_count != plan.field_count ||
                   !std::equal(second, second + second_count, plan.fields, [](const FieldPlace& a, const FieldPlace& b) {
                       return a.column == b.column && a.width == b.width && a.decimals == b.decimals;
                   })) {
            fault();
        }
        ++passes;
        clear(record);
    }
    [[noreturn]] void fault() const { report_unit_failure(error_syntax, sink.unit); }

    static void clear(Record& record) {
        std::memset(record.columns, ' ', record.filled);
        record.column = 0;
        record.filled = 0;
        record.no_line_end = false;
    }
};

thread_local RecordPlan plan;

void make_plan(RecordSink sink, Layout layout, LayoutOp op) {
    plan = RecordPlan{};
    Record record = new_record();
    PlanFields fields{sink, op, plan};
    walk_layout(record, layout, fields);
    PlanFields::clear(record);  // the texts of a third pass up to its first field
    plan_columns.append("\r\n");
}

// Writes the values under the layout, planned for fields of kind `op`,
// plan.field_count to a record; `render` fills the fields of a record from
// its values. A last record with fewer values is left to the general walk,
// which ends it where the values end.
template <typename Value>
void write_planned(RecordSink sink, Layout layout, std::span<const Value> values, LayoutOp op,
                   void (*render)(char*, std::span<const FieldPlace>, const Value*), OutItem (*item_of)(Value)) {
    if (values.empty()) return;
    make_plan(sink, layout, op);
    const std::size_t per_record = plan.field_count;
    const std::size_t whole_records = values.size() / per_record;
    char* const columns = plan_columns.data();
    const std::string_view bytes(columns, plan.length + line_end_columns);
    const std::span<const FieldPlace> fields(plan.fields, per_record);
    const Value* next = values.data();
    for (std::size_t r = 0; r < whole_records; ++r, next += per_record) {
        render(columns, fields, next);
        put_record(sink, bytes, false);  // the line end is in place already
    }
    const std::size_t rest = values.size() - whole_records * per_record;
    if (rest == 0) return;
    OutItem items[max_planned_fields];
    for (std::size_t k = 0; k < rest; ++k) items[k] = item_of(next[k]);
    write_fixed_layout(sink, layout, std::span<const OutItem>(items, rest));
}

}  // namespace

void write_fixed_layout(RecordSink sink, Layout layout, std::span<const OutItem> items) {
    Record record = new_record();
    ItemFields fields{sink, items};
    walk_layout(record, layout, fields);
    finish_record(sink, record);
}

void write_real_records(RecordSink sink, Layout layout, std::span<const float> values) {
    write_planned(sink, layout, values, LayoutOp::real_field, render_real_fields, real_item);
}

void write_int_records(RecordSink sink, Layout layout, std::span<const std::int32_t> values) {
    write_planned(sink, layout, values, LayoutOp::int_field, render_int_fields, int_item);
}
