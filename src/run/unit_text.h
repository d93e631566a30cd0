// The dialogue's writes to its units: each piece of a file, or each console
// line or prompt, is made as a text and then put to its unit whole.
#pragma once

#include <span>

#include "records/formats/items.h"
#include "records/formats/layout.h"
#include "records/formats/record_text.h"

/// Puts the text's bytes out to the unit in one piece. A faulty text ends
/// the run with 59 on the unit once the records finished before the fault
/// are out, as a layout that does not fit its items does when its records go
/// to the unit one by one.
void put_text(int unit, const RecordText& text);

/// Writes the items under the layout to the unit: write_fixed_layout, then put_text.
void write_layout_to_unit(int unit, Layout layout, std::span<const OutItem> items = {});

/// Writes the items in free format to the unit: write_free_format, then put_text.
void write_free_format_to_unit(int unit, std::span<const OutItem> items);
