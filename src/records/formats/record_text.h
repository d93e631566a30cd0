// The bytes of a file, or of a few console lines, as a writer makes them:
// finished records one after another, each with its line end, and the
// working room the fixed-layout writer builds its records in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/fields/fields.h"

/// Data fields a planned record may hold.
inline constexpr std::size_t max_planned_fields = 64;

/// The shape of the record that every pass through a layout writes: the
/// places of its data fields, and the literal texts and blanks around them,
/// followed by the line end, in `columns`.
struct RecordPlan {
    FieldPlace fields[max_planned_fields] = {};
    std::size_t field_count = 0;
    std::size_t length = 0;  // the filled length, line end not counted
    std::string columns;
};

/// What the writers write into. A writer never fails on the way: a layout
/// that does not fit its items is a fault in the calling code, which marks
/// the text faulty and stops the write there; the bytes then end with the
/// last record finished before the fault, and the caller decides what the
/// fault means (the dialogue ends the run, the command line fails the file).
/// One text serves any number of writes, each adding to its bytes; its
/// working room is allocated on the first write and reused by the others.
struct RecordText {
    std::string bytes;
    bool fault = false;

    /// Empties the bytes and clears the fault for the next file, keeping the
    /// storage of both the bytes and the working room.
    void clear() {
        bytes.clear();
        fault = false;
    }

    // Working room of the fixed-layout writer: the record under construction
    // (every column from its filled length on is blank between records) and
    // the plan of a layout of values.
    std::string record_columns;
    RecordPlan plan;
};

/// Adds one finished record to the text, followed by CR LF when `line_end`;
/// a faulty text takes nothing more.
inline void append_record(RecordText& text, std::string_view record, bool line_end) {
    if (text.fault) return;
    text.bytes.append(record);
    if (line_end) text.bytes.append("\r\n");
}
