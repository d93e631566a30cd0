// Records going out: each finished record is handed to the system at once.
#pragma once

#include <string_view>

#include "platform/files.h"
#include "records/runtime_errors.h"
#include "records/unit_table.h"

/// What put_record does, inline for the writers of the records layer, which
/// hand over every record of every file: the record, followed by CR LF when
/// `line_end`, goes to the unit's file in one system call.
inline void hand_record_to_unit(int unit, std::string_view record, bool line_end) {
    UnitEntry* entry = begin_read_or_write(unit);
    if (!platform::write_record_bytes(entry->handle, record, line_end)) fail_in_use(*entry, error_write);
    end_use(*entry);
}
