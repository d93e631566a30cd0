// The output files' layouts: each writer puts the records of its file to a
// sink, a unit of the dialogue or the bytes of a file the command line makes.
#pragma once

#include <optional>
#include <string>

#include "output/layout_limits.h"
#include "pattern/pattern_cells.h"
#include "records/units/record_output.h"

/// NAME.rit, first part: the pattern header record.
void write_rit_header(const PatternPoints& pattern, RecordSink sink);
/// NAME.rit, second part: the intensities, eight to a record (8(F7.0,1X)).
void write_rit_intensities(const PatternPoints& pattern, RecordSink sink);
/// NAME.rit whole: the header record, then the intensities.
void write_rit_file(const PatternPoints& pattern, RecordSink sink);
/// NAME.uxd: the pattern header record, then the counts eight to a record (I9,7I10).
void write_uxd_file(const PatternPoints& pattern, RecordSink sink);
/// NAME.rig: the pattern header record, then the counts four to a free-format record.
void write_rig_file(const PatternPoints& pattern, RecordSink sink);
/// NAME.udf: the keyword records, "RawScan", the counts eight to a record, and "/".
void write_udf_file(const PatternPoints& pattern, RecordSink sink);
/// Why the fixed layouts cannot hold the pattern (a grid finer than their
/// headers print, values wider than their fields), or nothing; `range` is
/// the pattern's, found once for all of them.
std::optional<LayoutProblem> rit_cannot_hold(const PatternPoints& pattern, const ValueRange& range);
std::optional<LayoutProblem> uxd_cannot_hold(const PatternPoints& pattern, const ValueRange& range);
std::optional<LayoutProblem> rig_cannot_hold(const PatternPoints& pattern, const ValueRange& range);
std::optional<LayoutProblem> udf_cannot_hold(const PatternPoints& pattern, const ValueRange& range);

/// NAME.xy: one record per point, "angle intensity", with no header.
void write_xy_file(const PatternPoints& pattern, RecordSink sink);
/// NAME.xye: one record per point, "angle intensity error", with no header;
/// a pattern that carries no errors shows those of counts.
void write_xye_file(const PatternPoints& pattern, RecordSink sink);

/// NAME.gsa: a GSAS raw file of one CONST bank, five intensity-error pairs
/// to each record of 80 columns.
void write_gsas_file(const PatternPoints& pattern, RecordSink sink);
/// NAME.fxye: a GSAS raw file of one bank, one angle, intensity and error
/// to each record.
void write_fxye_file(const PatternPoints& pattern, RecordSink sink);
/// NAME.instprm: GSAS-II's instrument parameters with the wavelength(s).
void write_instprm_file(const PatternPoints& pattern, RecordSink sink);
/// NAME.cif: a powder CIF of one data block.
void write_cif_file(const PatternPoints& pattern, RecordSink sink);
/// Why these layouts cannot hold the pattern (a value that is not finite,
/// or wider than the fields of .gsa), or nothing.
std::optional<LayoutProblem> gsas_cannot_hold(const PatternPoints& pattern, const ValueRange& range);
std::optional<LayoutProblem> fxye_cannot_hold(const PatternPoints& pattern, const ValueRange& range);
std::optional<LayoutProblem> cif_cannot_hold(const PatternPoints& pattern, const ValueRange& range);
/// NAME.svg: the plot of the pattern, intensity against 2-theta, with its
/// errors as a band where the pattern carries them, and its title and the
/// file it was read from above it.
void write_svg_file(const PatternPoints& pattern, RecordSink sink);
