// The version comes from the build (the project's version in CMakeLists.txt).
#include "output/program_version.h"

std::string_view program_version() { return "powconv " POWCONV_VERSION; }
