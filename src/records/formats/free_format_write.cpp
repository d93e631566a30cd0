// Free-format writing: integers in 12 columns, character items as they stand,
// one blank at the start of each record, at most 80 columns to a record.
#include "records/formats/free_format_write.h"

#include <string>

#include "records/fields/fields.h"

namespace {

constexpr std::size_t record_limit = 80;
constexpr int integer_width = 12;

// Adds the record under construction with its line end to the text and empties it for the next one.
void finish_free_record(RecordText& text, std::string& record) {
    append_record(text, record, true);
    record.clear();
}

}  // namespace

void write_free_format(RecordText& out, std::span<const OutItem> items) {
    if (out.fault) return;
    // The program writes no real in free format, so no form is chosen for
    // one; a real item is a fault in the calling code.
    for (const OutItem& item : items)
        if (item.kind == OutItem::real) {
            out.fault = true;
            return;
        }
    // The record under construction, up to the last character placed; it
    // goes to the text when it is finished.
    std::string record;
    bool record_start = true;  // no item placed in this record yet

    for (const OutItem& item : items) {
        switch (item.kind) {
            case OutItem::integer: {
                if (record.size() + integer_width > record_limit) {
                    finish_free_record(out, record);
                    record_start = true;
                }
                const std::size_t column = record.size();
                record.resize(column + integer_width);
                render_int_field({record.data() + column, integer_width}, item.int_value);
                record_start = false;
                break;
            }
            case OutItem::character: {
                std::string_view text = item.text;
                if (text.size() > record_limit - record.size() && !record.empty()) {
                    finish_free_record(out, record);
                    record_start = true;
                }
                if (record_start) {
                    record.push_back(' ');
                    record_start = false;
                }
                // Only an item longer than a whole record gets here with too little room:
                // it fills records to the limit and goes on in the next, after its blank.
                while (text.size() > record_limit - record.size()) {
                    const std::size_t room = record_limit - record.size();
                    record.append(text.substr(0, room));
                    text.remove_prefix(room);
                    finish_free_record(out, record);
                    record.push_back(' ');
                }
                record.append(text);
                break;
            }
            case OutItem::real:
                break;
        }
    }
    if (record.empty()) record.push_back(' ');
    finish_free_record(out, record);
}
