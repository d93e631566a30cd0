// Numbers and words in the text of instrument files (XML element text,
// columns of text files): tokens split on separators, read exactly with
// std::from_chars.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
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

/// Reads the whole token as a finite number (a leading + allowed, as files
/// write it); false when it is anything else. Floats are read straight to
/// single precision, rounded once. Plain decimals take the quick path.
template <typename Number>
[[gnu::always_inline]] inline bool read_number(std::string_view token, Number& value) {
    if (read_quick_decimal(token, value)) return true;
    if (token.starts_with('+')) token.remove_prefix(1);
    if (token.empty()) return false;
    const std::from_chars_result read = std::from_chars(token.data(), token.data() + token.size(), value);
    return read.ec == std::errc() && read.ptr == token.data() + token.size() && std::isfinite(value);
}
