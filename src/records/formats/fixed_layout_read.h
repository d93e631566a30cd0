// Reading character fields by position.
#pragma once

#include <span>

#include "records/formats/items.h"
#include "records/formats/layout.h"
#include "records/lines/line_source.h"

/// Fills the text items from the next line under a layout of A fields and
/// "/": 0, or the run-time error number the read failed with (the end of the
/// lines where the layout needs one more; groups nested too deep).
int read_fixed_layout(LineSource& lines, Layout layout, std::span<const TextItem> items);
