// Writing records with a fixed layout.
#pragma once

#include <cstdint>
#include <span>

#include "records/formats/items.h"
#include "records/formats/layout.h"
#include "records/units/record_output.h"

/// Writes the items to the sink under the layout, as one or more complete records.
void write_fixed_layout(RecordSink sink, Layout layout, std::span<const OutItem> items = {});

/// Writes the values to the sink as write_fixed_layout writes them as real
/// items, one record for each pass through the layout. Each pass must write
/// one whole record of real fields, texts and skips, the same every time;
/// any other layout is a fault in the calling code and ends the run. Nothing
/// is written for no values.
void write_real_records(RecordSink sink, Layout layout, std::span<const float> values);
/// The same for integer values and integer fields.
void write_int_records(RecordSink sink, Layout layout, std::span<const std::int32_t> values);
