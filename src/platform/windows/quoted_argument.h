// Arguments put into a Windows command line.
#pragma once

#include <string>

namespace platform {

/// Appends a blank and `argument` to `line` so that the C runtime of the
/// program started splits it out again unchanged: in double quotes, each
/// quote preceded by a backslash, and the backslashes that come right before
/// a quote (or before the closing quote) doubled.
inline void append_quoted_argument(std::string& line, const std::string& argument) {
    line += " \"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');
    line += '"';
}

}  // namespace platform
