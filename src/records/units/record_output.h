// Records going out: to a unit's file or console one record at a time, or
// to the end of a text in memory.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/errors/runtime_errors.h"
#include "records/units/units.h"

/// Puts one finished record out to the unit: the record, followed by CR LF
/// when `line_end`, handed to the system at once, in one call. Inline, since
/// the dialogue's writers put out every record through it.
inline void put_record(int unit, std::string_view record, bool line_end) {
    UnitEntry* entry = begin_read_or_write(unit);
    if (!platform::write_record_bytes(entry->handle, record, line_end)) fail_in_use(*entry, error_write);
    end_use(*entry);
}

/// Where a writer's records go: the file or console of a unit, or the end
/// of a text in memory (the command line makes each output file's bytes
/// there and writes them in one go). A unit number converts to its sink.
struct RecordSink {
    RecordSink(int unit_number) : unit(unit_number) {}
    explicit RecordSink(std::string& text) : bytes(&text) {}
    int unit = 0;
    std::string* bytes = nullptr;
};

/// Puts one finished record out to the sink, as put_record does to a unit.
inline void put_record(RecordSink sink, std::string_view record, bool line_end) {
    if (sink.bytes == nullptr) return put_record(sink.unit, record, line_end);
    sink.bytes->append(record);
    if (line_end) sink.bytes->append("\r\n");
}
