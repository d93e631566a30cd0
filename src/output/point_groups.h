// Output records carry the points in whole groups of a fixed size; a field
// whose point lies after the last point of the pattern carries 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "records/formats/layout.h"
#include "pattern/pattern_record.h"

/// The number of points the writers take from the record: N, but never more
/// than the arrays hold.
inline int points_to_write(const PatternRecord& record) { return std::min(record.n, point_limit); }

/// Hands the first n cells to `write` in whole records of `per_record`
/// points: the records that the cells fill straight from them, then the last
/// one, if any, with 0 in its fields after the last point.
template <int per_record, typename Value>
void write_whole_records(int unit, Layout layout, const Value* cells, int n,
                         void (*write)(int, Layout, std::span<const Value>)) {
    if (n <= 0) return;
    const int whole = n / per_record * per_record;
    write(unit, layout, std::span<const Value>(cells, static_cast<std::size_t>(whole)));
    if (whole == n) return;
    Value last[per_record] = {};
    std::copy(cells + whole, cells + n, last);
    write(unit, layout, std::span<const Value>(last));
}

/// Writes the integer counts to the unit eight to a record under `layout`, in
/// whole records: the fields after the last point carry 0.
void write_count_records(int unit, Layout layout, const PatternRecord& record);
