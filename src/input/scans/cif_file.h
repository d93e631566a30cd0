// Powder CIF, the IUCr's format for depositing a pattern: data blocks of
// "_tag value" items and loops, read with the gemmi library's CIF parser.
#pragma once

#include <string_view>

#include "input/scans/scan_kind.h"

/// True when the first line that is neither blank nor a comment ('#') opens
/// a data block ("data_...").
bool looks_like_cif(std::string_view bytes);
/// Every data block that holds a powder pattern as a scan: 2-theta from
/// _pd_meas_2theta_range_min, _max and _inc, or the loop of
/// _pd_meas_2theta_scan; the intensities from the first of
/// _pd_meas_counts_total, _pd_meas_intensity_total and
/// _pd_proc_intensity_total that the block holds, each value's standard
/// uncertainty in parentheses its error; _diffrn_radiation_wavelength kept.
ScanFile read_cif_file(std::string_view bytes);

/// The row of the kind, for detection and --kind cif.
inline constexpr ScanKind cif_kind{"cif", looks_like_cif, read_cif_file, false, no_group};
