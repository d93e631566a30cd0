// Text columns: angle, intensity and an optional error on each data line
// (.xy, .xye, .csv, .txt, .dat as many programs write them).
#pragma once

#include <cstddef>
#include <string_view>

#include "input/scans/column_choice.h"
#include "input/scans/scan.h"

/// How many bytes from the start looks_like_columns looks at.
inline constexpr std::size_t columns_first_look = 512;

/// A first look: true when the first columns_first_look bytes (after a
/// byte-order mark) can be text. Whether the file is of text columns, with
/// data lines of two or three numbers, only reading it tells: the kind's row
/// in the table of kinds leaves that to read_columns_file, so that a file is
/// read once, not once to tell its kind and again to convert it.
bool looks_like_columns(std::string_view bytes);
/// Reads the one scan of a columns file: an angle per point. A header line
/// of a single number marks the file as ambiguous.
ScanFile read_columns_file(std::string_view bytes);
/// Reads the one scan of a text file from the columns chosen: the data
/// lines are the lines of numbers after the header, all of as many numbers
/// as the first; a column chosen by name is found in the header's last line.
/// A name the header does not give, or a number beyond the data lines'
/// columns, is a wrong_kind problem that says so.
ScanFile read_chosen_columns(std::string_view bytes, const ColumnChoice& choice);
