// Reading character fields by position.
#pragma once

#include <span>

#include "records/formats/items.h"
#include "records/formats/layout.h"

/// Fills the text items from the unit's next line under a layout of A fields and "/".
void read_fixed_layout(int unit, Layout layout, std::span<const TextItem> items);
