// The records that NAME.gsa and NAME.fxye share: every record is 80
// columns, padded with blanks; the first is the title, in ASCII; then,
// where an instrument parameter file is written beside, the line that names
// it; then the BANK line of the one bank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/layout_limits.h"
#include "pattern/pattern_cells.h"
#include "records/formats/record_text.h"

/// The width of every record of a GSAS raw file.
inline constexpr std::size_t gsas_record_width = 80;

/// Puts the text as one record, padded with blanks to 80 columns (a longer
/// text, which only a value of FXYE beyond any measured or a long file name
/// makes, as it is).
void put_gsas_record(RecordText& sink, std::string_view text);

/// The title as a GSAS file can hold it: ASCII only, each character beyond
/// (a whole UTF-8 sequence, or a byte that begins none) and each control
/// character as one '?'.
std::string gsas_title(std::string_view title);

/// The title record, cut to 80 columns, then "Instrument parameter file:NAME.instprm" where a
/// parameter file is written beside.
void put_gsas_preamble(const PatternPoints& pattern, RecordText& sink);

/// An angle in centidegrees, as a BANK line gives start and step: with the
/// fewest decimals, at least two, that read back (divided by 100) to the
/// same single value.
std::string centidegrees(float angle);

/// "BANK 1 N NREC BINTYP start step 0 0 TYPE", start and step in centidegrees.
std::string gsas_bank_line(const PatternPoints& pattern, std::int64_t records, std::string_view binning,
                           std::string_view type);

/// Why a layout that cannot write a value that is not a number or an
/// infinity cannot hold the pattern (its intensities and errors, the
/// counting errors where none are carried), or nothing.
std::optional<LayoutProblem> values_not_finite(const PatternPoints& pattern);
