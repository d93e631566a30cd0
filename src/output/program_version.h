// The program's name and version, as --version shows them and the files
// that name the program that wrote them give them.
#pragma once

#include <string_view>

/// "powconv 1.1.0"
std::string_view program_version();
