// Output records carry the points in whole groups of a fixed size; a field
// whose point lies after the last point of the pattern carries 0.
#pragma once

#include <algorithm>
#include <cstdint>

#include "records/layout.h"
#include "pattern/pattern_record.h"

/// The number of points the writers take from the record: N, but never more
/// than the arrays hold.
inline int points_to_write(const PatternRecord& record) { return std::min(record.n, point_limit); }

/// The number of records of `per_record` points for n points: n / per_record
/// rounded up, and 0 for an n of 0 or less.
inline int records_for(int n, int per_record) { return n > 0 ? (n + per_record - 1) / per_record : 0; }

/// Intensity of point cell `index` (counting from 0), or 0 when it lies at or after n.
inline float intensity_or_zero(const PatternRecord& record, int index, int n) {
    return index < n ? record.intensity[index] : 0.0f;
}

/// Integer count of point cell `index` (counting from 0), or 0 when it lies at or after n.
inline std::int32_t count_or_zero(const PatternRecord& record, int index, int n) {
    return index < n ? record.count[index] : 0;
}

/// Writes the integer counts to the unit eight to a record under `layout`, in
/// whole records: the fields after the last point carry 0.
void write_count_records(int unit, Layout layout, const PatternRecord& record);
