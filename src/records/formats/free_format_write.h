// Writing records in free format: the writer chooses the columns.
#pragma once

#include <span>

#include "records/formats/items.h"

/// Writes integer and character items to the unit as one or more records of at most 80 columns.
void write_free_format(int unit, std::span<const OutItem> items);
