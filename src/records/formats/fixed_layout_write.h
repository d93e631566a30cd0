// Writing records with a fixed layout.
#pragma once

#include <cstdint>
#include <span>

#include "records/formats/items.h"
#include "records/formats/layout.h"
#include "records/formats/record_text.h"

/// Adds the items to the text under the layout, as one or more complete
/// records. An item of another kind than its field, or items left over a
/// layout that has no data field for them, mark the text faulty. A faulty
/// text takes nothing more.
void write_fixed_layout(RecordText& text, Layout layout, std::span<const OutItem> items = {});

/// Adds the values to the text as write_fixed_layout writes them as real
/// items, one record for each pass through the layout. Each pass must write
/// one whole record of real fields, texts and skips, the same every time;
/// any other layout is a fault in the calling code and marks the text
/// faulty. Nothing is written for no values.
void write_real_records(RecordText& text, Layout layout, std::span<const float> values);
/// The same for integer values and integer fields.
void write_int_records(RecordText& text, Layout layout, std::span<const std::int32_t> values);
