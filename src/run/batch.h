// The command-line mode: every NAME converted without a dialogue.
#pragma once

#include <string_view>
#include <vector>

/// Reads the command line and converts the names, several at once on
/// threads of this process; the line of each is written in the order the
/// names were given. Ends with 0 when every NAME converted, else with the
/// status of the first that failed; a usage error ends with
/// `usage_error_status`.
[[noreturn]] void run_command_line(const std::vector<std::string_view>& arguments);
