// The dialogue's writes to its units, made as texts and put out whole.
#include "run/unit_text.h"

#include "records/errors/runtime_errors.h"
#include "records/formats/fixed_layout_write.h"
#include "records/formats/free_format_write.h"
#include "records/units/failure_report.h"
#include "records/units/record_output.h"

void put_text(int unit, const RecordText& text) {
    // An empty text leaves the unit alone, as a write of no records does.
    if (!text.bytes.empty()) put_record(unit, text.bytes, false);
    if (text.fault) report_unit_failure(error_syntax, unit);
}

void write_layout_to_unit(int unit, Layout layout, std::span<const OutItem> items) {
    RecordText text;
    write_fixed_layout(text, layout, items);
    put_text(unit, text);
}

void write_free_format_to_unit(int unit, std::span<const OutItem> items) {
    RecordText text;
    write_free_format(text, items);
    put_text(unit, text);
}
