// Preparing the files of a pass: NAME.dat opened, the four output files created empty.
#pragma once

#include <string_view>

/// Reads the base name and opens NAME.dat and the four output files.
void prepare_output_files();
/// A file name of 24 characters, blank-filled.
struct FileName {
    char text[24];
    std::string_view view() const { return {text, sizeof text}; }
};

/// The file name for the current base name: its first L characters (L = trimmed
/// length), then the four-character `extension`, then blanks.
FileName build_file_name(std::string_view extension);
/// Removes the file through the unit, leaving the unit unconnected.
void delete_old_file(int unit, std::string_view file_name);
