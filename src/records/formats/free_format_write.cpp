// Free-format writing: integers in 12 columns, character items as they stand,
// one blank at the start of each record, at most 80 columns to a record.
#include "records/formats/free_format_write.h"

#include <string>

#include "records/fields/fields.h"
#include "records/units/failure_report.h"
#include "records/units/record_output.h"
#include "records/units/units.h"

namespace {

constexpr std::size_t record_limit = 80;
constexpr int integer_width = 12;

// The record under construction, up to the last character placed. Kept for the
// whole run so that its storage is reused from record to record.
std::string record;

// Puts the record out with its line end and empties it for the next one.
void finish_free_record(int unit) {
    put_record(unit, record, true);
    record.clear();
}

}  // namespace

void write_free_format(int unit, std::span<const OutItem> items) {
    record.clear();
    bool record_start = true;  // no item placed in this record yet

    for (const OutItem& item : items) {
        switch (item.kind) {
            case OutItem::integer: {
                if (record.size() + integer_width > record_limit) {
                    finish_free_record(unit);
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
                    finish_free_record(unit);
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
                    finish_free_record(unit);
                    record.push_back(' ');
                }
                record.append(text);
                break;
            }
            case OutItem::real:
                // The program writes no real in free format, so no form is chosen for
                // one; a real item here is a fault in the calling code.
                report_unit_failure(error_syntax, unit);
        }
    }
    if (record.empty()) record.push_back(' ');
    finish_free_record(unit);
}
