// The wavelength a line of words states: see stated_wavelength.h.
#include "input/scans/stated_wavelength.h"

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[k]) != lower(b[k])) return false;
    }
    return true;
}

bool is_angstrom(std::string_view unit) {
    return same_ignoring_case(unit, "a") || same_ignoring_case(unit, "ang") || same_ignoring_case(unit, "angstrom") ||
           unit == "\xC3\x85" || unit == "\xE2\x84\xAB";  // Å as a letter and as the sign
}

std::optional<double> positive(std::string_view word) {
    double value = 0.0;
    if (!read_double(word, value) || !(value > 0.0)) return std::nullopt;
    return value;
}

// The number after "WL:", with or without a blank between.
std::optional<double> wl_wavelength(std::string_view words) {
    for (std::size_t at = 0; at + 3 <= words.size(); ++at) {
        if (!same_ignoring_case(words.substr(at, 3), "wl:")) continue;
        if (at > 0 && static_cast<unsigned char>(words[at - 1]) > ' ') continue;
        std::size_t after = at + 3;
        return positive(next_word(words, after));
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> stated_wavelength(std::string_view words) {
    if (const std::optional<double> lambda = lambda_wavelength(words)) return lambda;
    if (const std::optional<double> wl = wl_wavelength(words)) return wl;
    std::size_t at = 0;
    std::string_view before;
    for (std::string_view word = next_word(words, at, ','); !word.empty(); word = next_word(words, at, ',')) {
        if (is_angstrom(word)) {
            if (const std::optional<double> value = positive(before)) return value;
        }
        // A number with the unit glued to it: the digits, then the unit.
        const std::size_t unit = word.find_first_not_of("0123456789.");
        if (unit != std::string_view::npos && unit > 0 && is_angstrom(word.substr(unit)))
            if (const std::optional<double> value = positive(word.substr(0, unit))) return value;
        before = word;
    }
    return std::nullopt;
}
