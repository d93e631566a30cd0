// The wavelengths of an instrument parameter file: a GSAS .prm (its
// "INS  1 ICONS" line) or a GSAS-II .instprm ("Lam:", or "Lam1:", "Lam2:"
// and "I(L2)/I(L1):"). A GSAS data file keeps no wavelength of its own;
// the parameter file beside it, of the same base name, gives it.
#pragma once

#include <optional>
#include <string_view>

#include "pattern/pattern.h"

/// The wavelengths the text of a parameter file gives, or nothing.
std::optional<Wavelengths> parameter_file_wavelengths(std::string_view text);
