// Writing records with a fixed layout.
#pragma once

#include <span>

#include "records/items.h"
#include "records/layout.h"

/// Writes the items to the unit under the layout, as one or more complete records.
void write_fixed_layout(int unit, Layout layout, std::span<const OutItem> items = {});
