#include <filesystem>

#include "support/program_run.h"
#include "support/working_directory.h"

// A death test's child is a fork of the test at the death test: it has the
// test's directory already.
std::string make_test_directory() { return make_temp_dir(); }

void remove_test_directory(const std::string& dir) { std::filesystem::remove_all(dir); }
