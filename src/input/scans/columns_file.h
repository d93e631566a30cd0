// Text columns: angle, intensity and an optional error on each data line
// (.xy, .xye, .csv, .txt, .dat as many programs write them).
#pragma once

#include <cstddef>
#include <string_view>

#include "input/scans/column_choice.h"
#include "input/scans/scan_kind.h"

/// How many bytes from the start looks_like_columns looks at.
inline constexpr std::size_t columns_first_look = 512;

/// A first look: true when the first columns_first_look bytes (after a
/// byte-order mark) can be text. Whether the file is of text columns, with
/// data lines of two or three numbers, only reading it tells: the kind's row
/// in the table of kinds leaves that to read_columns_file, so that a file is
/// read once, not once to tell its kind and again to convert it.
bool looks_like_columns(std::string_view bytes);
/// Reads the one scan of a columns file: an angle per point. A header line
/// of a single number marks the file as ambiguous. A header line whose
/// names say which columns hold 2-theta and the intensity (column_names.h)
/// has them read wherever they stand, the error only from a column named as
/// one; without names, two or three numbers a line are angle, intensity and
/// error. A header that names another axis where 2-theta would be read
/// gives a refused scan; one that names columns but not which hold 2-theta
/// and the intensity is an ambiguous problem.
ScanFile read_columns_file(std::string_view bytes);
/// Reads the one scan of a text file from the columns chosen: the data
/// lines are the lines after the header whose chosen columns are numbers,
/// all of as many fields as the first (the other fields may hold anything
/// below a header that names each column); a column chosen by name is found
/// in the header's last line, by its name as written or without its unit.
/// A name the header does not give, or a number beyond the data lines'
/// columns, is a wrong_kind problem that says so; a column chosen as the
/// angle that the header names as another axis gives a refused scan.
ScanFile read_chosen_columns(std::string_view bytes, const ColumnChoice& choice);

/// The row of the kind, for detection and --kind columns.
inline constexpr ScanKind columns_kind{"columns", looks_like_columns, read_columns_file, true, no_group};
