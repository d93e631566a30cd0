// PROVISIONAL stub, to be implemented.
#include "records/free_format_read.h"
int read_free_format(int, std::span<const InItem>, bool) { return 0; }
