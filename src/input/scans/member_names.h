// Names of archive members of the form FOLDER<n>/FILE<m>.EXT (BRML's
// Experiment0/RawData0.xml, RASX's Data0/Profile0.txt), and their order.
#pragma once

#include <cstdint>
#include <string_view>

/// The numbers of a member named PREFIX<n>/STEM<m>SUFFIX (each number a run
/// of digits, possibly empty), for putting members in their numbers' order.
struct MemberNumbers {
    bool matches = false;
    std::uint64_t folder = 0;
    std::uint64_t file = 0;
};

/// Reads a run of digits at the front of `text` (up to 18 of them, so that it
/// cannot overflow); the digits are removed from `text`.
inline std::uint64_t take_digits(std::string_view& text) {
    std::uint64_t value = 0;
    std::size_t count = 0;
    while (count < text.size() && count < 18 && text[count] >= '0' && text[count] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text[count] - '0');
        ++count;
    }
    text.remove_prefix(count);
    return value;
}

/// Whether `name` is PREFIX<digits>/STEM<digits>SUFFIX, and its two numbers.
inline MemberNumbers numbered_member(std::string_view name, std::string_view prefix, std::string_view stem,
                                     std::string_view suffix) {
    MemberNumbers numbers;
    if (!name.starts_with(prefix)) return numbers;
    name.remove_prefix(prefix.size());
    numbers.folder = take_digits(name);
    if (!name.starts_with('/')) return numbers;
    name.remove_prefix(1);
    if (!name.starts_with(stem)) return numbers;
    name.remove_prefix(stem.size());
    numbers.file = take_digits(name);
    numbers.matches = name == suffix;
    return numbers;
}
