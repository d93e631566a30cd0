// The wavelengths of the anodes of X-ray tubes, by the element's symbol,
// for --wavelength: K-alpha1 and K-alpha2 in angstrom, and the ratio of
// their intensities taken as 0.5. The values and their sources are listed
// in the README.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pattern/pattern.h"

/// One anode of the table.
struct AnodeWavelengths {
    std::string_view symbol;  // as the periodic table writes it: "Cu"
    double alpha1;
    double alpha2;
};

/// Cr, Fe, Co, Cu, Mo and Ag, from the longest wavelength to the shortest.
inline constexpr AnodeWavelengths anode_wavelengths[] = {
    {"Cr", 2.28970, 2.29361},   {"Fe", 1.93604, 1.93998},   {"Co", 1.78897, 1.79285},
    {"Cu", 1.540598, 1.544426}, {"Mo", 0.709319, 0.713609}, {"Ag", 0.559421, 0.563813},
};

/// The ratio I(K-alpha2) / I(K-alpha1) given with an anode's wavelengths.
inline constexpr double anode_alpha2_ratio = 0.5;

/// The wavelengths --wavelength gives: an anode's symbol (any case), or a
/// number of angstrom above 0 for a single wavelength. Nothing for any
/// other text. Their source is the command line.
std::optional<Wavelengths> wavelengths_from_option(std::string_view text);

/// The anodes' symbols with a separator between them: "Cr, Fe, ...".
std::string anode_symbols(std::string_view separator);
