// Records going out to a unit's file or console, one record at a time.
#pragma once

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
