// PROVISIONAL stub, to be implemented.
#include "records/free_format_write.h"
void write_free_format(int, std::span<const OutItem>) {}
