// Reads from a unit for the dialogue: the free-format and fixed-layout reads
// over the unit's lines, with a failure reported on the unit, which ends the
// run, unless the caller asks for the status.
#pragma once

#include <cstdint>
#include <span>

#include "records/formats/items.h"
#include "records/formats/layout.h"

/// Fills the items in order from the unit, starting with its next line.
/// Without `return_status` a failure ends the run and the result is 0. With it,
/// the result is 0 on success, -1 at end of file, or the run-time error number,
/// and nothing is reported.
int read_free_format(int unit, std::span<const InItem> items, bool return_status = false);

/// read_real_rows over the unit's lines; result and `return_status` as for
/// read_free_format.
int read_real_rows(int unit, std::span<float* const> columns, std::int32_t& rows, bool return_status = false);

/// Fills the text items from the unit's next line under a layout of A fields
/// and "/"; a failure ends the run.
void read_fixed_layout(int unit, Layout layout, std::span<const TextItem> items);
