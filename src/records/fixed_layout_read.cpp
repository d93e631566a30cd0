// PROVISIONAL stub, to be implemented.
#include "records/fixed_layout_read.h"
void read_fixed_layout(int, Layout, std::span<const TextItem>) {}
