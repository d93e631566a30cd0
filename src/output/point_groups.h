// Output records carry the points in whole groups of a fixed size; a field
// whose point lies after the last point of the pattern carries 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "pattern/pattern_cells.h"
#include "records/formats/layout.h"
#include "records/formats/record_text.h"

/// Hands the first n cells to `write` in whole records of `per_record`
/// points: the records that the cells fill straight from them, then the last
/// one, if any, with 0 in its fields after the last point.
template <int per_record, typename Value>
void write_whole_records(RecordText& sink, Layout layout, const Value* cells, int n,
                         void (*write)(RecordText&, Layout, std::span<const Value>)) {
    if (n <= 0) return;
    const int whole = n / per_record * per_record;
    write(sink, layout, std::span<const Value>(cells, static_cast<std::size_t>(whole)));
    if (whole == n) return;
    Value last[per_record] = {};
    std::copy(cells + whole, cells + n, last);
    write(sink, layout, std::span<const Value>(last));
}

/// Writes the integer counts eight to a record under `layout`, in whole
/// records: the fields after the last point carry 0.
void write_count_records(RecordText& sink, Layout layout, const PatternPoints& pattern);
