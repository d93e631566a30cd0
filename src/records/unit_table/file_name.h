// File names as units take them: trimmed, and made into a full path.
#pragma once

#include <cstddef>
#include <string_view>

/// The characters of a name that count, and the longest full path the unit
/// table keeps.
inline constexpr std::size_t name_limit = 256;

/// The name of a unit's file as the unit table keeps it and reports show it.
struct KeptName {
    char text[name_limit];
    std::size_t length = 0;
    std::string_view view() const { return {text, length}; }
    void assign(std::string_view name);
};

/// The name the system is asked for: the first 256 characters of `name`,
/// without leading blanks, and without trailing blanks and zero bytes.
std::string_view trimmed_name(std::string_view name);
/// The full path of a trimmed name, from the current directory, when it has
/// at most 256 characters; otherwise the trimmed name itself.
void make_kept_name(std::string_view trimmed, KeptName& out);
