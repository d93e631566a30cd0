// PROVISIONAL stub, to be implemented.
#include "records/fixed_layout_write.h"
void write_fixed_layout(int, Layout, std::span<const OutItem>) {}
