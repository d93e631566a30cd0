// Reads from a unit, failures reported on it.
#include "run/unit_reads.h"

#include "records/formats/fixed_layout_read.h"
#include "records/formats/free_format_read.h"
#include "records/units/failure_report.h"
#include "records/units/unit_lines.h"

namespace {

// What a read that did not give 0 leaves the caller: the status, or the
// failure reported when the caller asked for no status.
int finish_read(int unit, int status, bool return_status) {
    if (status == 0 || return_status) return status;
    report_unit_failure(status == -1 ? error_end_of_file : status, unit);
}

}  // namespace

int read_free_format(int unit, std::span<const InItem> items, bool return_status) {
    UnitLines lines{unit};
    return finish_read(unit, read_free_format(lines, items), return_status);
}

int read_real_rows(int unit, std::span<float* const> columns, std::int32_t& rows, bool return_status) {
    UnitLines lines{unit};
    return finish_read(unit, read_real_rows(lines, columns, rows), return_status);
}

void read_fixed_layout(int unit, Layout layout, std::span<const TextItem> items) {
    UnitLines lines{unit};
    if (const int status = read_fixed_layout(lines, layout, items)) report_unit_failure(status, unit);
}
