// Reading values in free format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "records/formats/items.h"
#include "records/lines/line_source.h"

/// Fills the items in order from the lines, starting with the next one: 0 on
/// success, -1 at the end of the lines, or the run-time error number. A null
/// value, and every item after a slash, leaves its variable as it was.
int read_free_format(LineSource& lines, std::span<const InItem> items);

/// The widest record read_real_rows reads.
inline constexpr std::size_t widest_real_row = 8;

/// Reads up to `rows` records one after the other, each exactly as
/// read_free_format reads one run of columns.size() reals (at most
/// widest_real_row): value k of record r goes to columns[k][r], and a null
/// column drops its values (they are still checked, as if read into a cell
/// nobody looks at). The first record whose read does not give 0 ends the
/// reads, with its cells filled as far as it came; `rows` then says how many
/// records before it were read completely. Result as for read_free_format.
int read_real_rows(LineSource& lines, std::span<float* const> columns, std::int32_t& rows);
