// The wavelength a line of words states, as the neutron layouts give it in
// their title or parameter lines: "lambda= 2.45010", "WL: 1.7013", or a
// number with the unit of angstrom, "1.470 ANG" or "1.8876A".
#pragma once

#include <optional>
#include <string_view>

/// The wavelength in angstrom the words state: after "lambda=" (see
/// lambda_wavelength), else after "WL:", else the first number followed by
/// "A", "ANG", "Angstrom" or "Å" (any case, glued to it or after a blank);
/// nothing where they state none or it is not a positive number.
std::optional<double> stated_wavelength(std::string_view words);
