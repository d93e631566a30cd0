// Records going out: each finished record is handed to the system at once.
#include "platform/files.h"
#include "records/runtime_errors.h"
#include "records/unit_table.h"
#include "records/units.h"

void put_record(int unit, std::string_view record, bool line_end) {
    UnitEntry* entry = begin_read_or_write(unit);
    if (!platform::write_record_bytes(entry->handle, record, line_end)) fail_in_use(*entry, error_write);
    end_use(*entry);
}

