// Writing records in free format: the writer chooses the columns.
#pragma once

#include <span>

#include "records/formats/items.h"
#include "records/formats/record_text.h"

/// Adds integer and character items to the text as one or more records of
/// at most 80 columns. A real item has no free form here: it is a fault in
/// the calling code and marks the text faulty, with nothing of the write
/// added. A faulty text takes nothing more.
void write_free_format(RecordText& out, std::span<const OutItem> items);
