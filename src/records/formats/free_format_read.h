// Reading values in free format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "records/formats/items.h"
#include "records/formats/memory_lines.h"

/// Fills the items in order from the unit, starting with its next line.
/// Without `return_status` a failure ends the run and the result is 0. With it,
/// the result is 0 on success, -1 at end of file, or the run-time error number,
/// and nothing is reported.
int read_free_format(int unit, std::span<const InItem> items, bool return_status = false);

/// Fills the items from the lines in memory as read_free_format fills them
/// from a unit, and always returns the status: 0, -1 at the end of the text,
/// or the run-time error number. Nothing is reported.
int read_free_format(MemoryLines& lines, std::span<const InItem> items);

/// The widest record read_real_rows reads.
inline constexpr std::size_t widest_real_row = 8;

/// Reads up to `rows` records one after the other, each exactly as
/// read_free_format reads one run of columns.size() reals (at most
/// widest_real_row): value k of record r goes to columns[k][r], and a null
/// column drops its values (they are still checked, as if read into a cell
/// nobody looks at). The first record whose read does not give 0 ends the
/// reads, with its cells filled as far as it came; `rows` then says how many
/// records before it were read completely. Result and `return_status` as for
/// read_free_format.
int read_real_rows(int unit, std::span<float* const> columns, std::int32_t& rows, bool return_status = false);

/// read_real_rows from the lines in memory, always returning the status.
int read_real_rows(MemoryLines& lines, std::span<float* const> columns, std::int32_t& rows);
