// The base name the user types, and the file names made from it.
#pragma once

#include <string_view>

/// A file name of 24 characters, blank-filled.
struct FileName {
    char text[24];
    std::string_view view() const { return {text, sizeof text}; }
};

/// Reads the base name from the console: its first 20 characters, blank-filled.
void read_base_name();
/// The file name for the current base name: its first L characters (L = trimmed
/// length), then the four-character `extension`, then blanks.
FileName build_file_name(std::string_view extension);
