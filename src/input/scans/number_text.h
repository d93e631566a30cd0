// Numbers and words in the text of instrument files (XML element text and
// attributes, header values, columns of text files): tokens split on
// separators, and the one reader of their numbers that every kind uses,
// exact to the bit (the quick path of quick_decimal.h, else std::from_chars).
#pragma once

#include <cstddef>
#include <string_view>

#include "input/scans/quick_decimal.h"

/// The text without the blanks, tabs and line ends around it.
inline std::string_view trimmed_text(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// The next token of `text` at or after `at`, ended by any of `separators`;
/// `at` moves past it. Empty when only separators are left.
inline std::string_view next_token(std::string_view text, std::size_t& at, std::string_view separators) {
    const std::size_t first = text.find_first_not_of(separators, at);
    if (first == std::string_view::npos) {
        at = text.size();
        return {};
    }
    std::size_t end = text.find_first_of(separators, first);
    if (end == std::string_view::npos) end = text.size();
    at = end;
    return text.substr(first, end - first);
}

/// The next word of `text` at or after `at`: words are separated by blanks,
/// tabs, line ends (any byte up to the space) and, when `also` is not zero,
/// by that character. Hand-written for the long runs of numbers in XML
/// elements and data rows: a test of each byte costs far less than searching
/// the set of separators for it, as find_first_of does.
inline std::string_view next_word(std::string_view text, std::size_t& at, char also = '\0') {
    const auto separates = [also](char c) { return static_cast<unsigned char>(c) <= ' ' || (also != '\0' && c == also); };
    std::size_t first = at;
    while (first < text.size() && separates(text[first])) ++first;
    std::size_t end = first;
    while (end < text.size() && !separates(text[end])) ++end;
    at = end;
    return text.substr(first, end - first);
}

namespace number_text_detail {

/// The token read by std::from_chars, for what the quick path leaves: out
/// of line, as few tokens come here.
bool read_general(std::string_view token, double& value);
bool read_general(std::string_view token, float& value);

}  // namespace number_text_detail

/// A number token as a double, rounded once: digits with an optional sign,
/// point and exponent. Infinities, not-a-number, hexadecimal and values
/// beyond the double range are no numbers; one below its smallest goes to a
/// subnormal or zero. Plain decimals take the quick path, in line.
[[gnu::always_inline]] inline bool read_double(std::string_view token, double& value) {
    return read_quick_decimal(token, value) || number_text_detail::read_general(token, value);
}
/// The same token rounded once, straight to single precision; a value beyond
/// the float range is no number, one below its smallest goes to a subnormal
/// or zero.
[[gnu::always_inline]] inline bool read_float(std::string_view token, float& value) {
    return read_quick_decimal(token, value) || number_text_detail::read_general(token, value);
}
/// A whole number token, without point or exponent (a leading + allowed).
bool read_int(std::string_view token, long long& value);
