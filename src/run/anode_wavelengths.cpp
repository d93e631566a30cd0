// The wavelengths --wavelength names.
#include "run/anode_wavelengths.h"

#include <charconv>
#include <cmath>
#include <string>

std::optional<Wavelengths> wavelengths_from_option(std::string_view text) {
    Wavelengths wavelengths;
    wavelengths.source = WavelengthSource::option;
    for (const AnodeWavelengths& anode : anode_wavelengths) {
        bool same = text.size() == anode.symbol.size();
        for (std::size_t k = 0; same && k < text.size(); ++k) {
            const char a = text[k], b = anode.symbol[k];
            same = (a | 0x20) == (b | 0x20);
        }
        if (!same) continue;
        wavelengths.alpha1 = anode.alpha1;
        wavelengths.alpha2 = anode.alpha2;
        wavelengths.ratio = anode_alpha2_ratio;
        return wavelengths;
    }
    // A number in digits, a point and an exponent, as from_chars reads it
    // (no sign, no "inf" or "nan": only a finite number above 0 will do).
    double value = 0.0;
    const char* const end = text.data() + text.size();
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end || !(value > 0.0) || !std::isfinite(value)) return std::nullopt;
    wavelengths.alpha1 = value;
    return wavelengths;
}

std::string anode_symbols(std::string_view separator) {
    std::string symbols;
    for (const AnodeWavelengths& anode : anode_wavelengths) {
        if (!symbols.empty()) symbols.append(separator);
        symbols.append(anode.symbol);
    }
    return symbols;
}
