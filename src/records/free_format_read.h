// Reading values in free format.
#pragma once

#include <span>

#include "records/items.h"

/// Fills the items in order from the unit, starting with its next line.
/// Without `return_status` a failure ends the run and the result is 0. With it,
/// the result is 0 on success, -1 at end of file, or the run-time error number,
/// and nothing is reported.
int read_free_format(int unit, std::span<const InItem> items, bool return_status = false);
