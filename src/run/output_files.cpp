// PROVISIONAL stub, to be implemented.
#include "run/output_files.h"
void prepare_output_files() {}
FileName build_file_name(std::string_view) { return {}; }
void delete_old_file(int, std::string_view) {}
