// The plain way to the text of a data field, kept as the oracle that the
// field writers are checked against: std::to_chars does all the rounding, and
// the field's rules are applied to its text.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace field_oracle {

/// Right-justifies `text` in `width` columns, or asterisks when it is too wide.
inline std::string right_justified(std::string_view text, int width) {
    const std::size_t columns = static_cast<std::size_t>(width);
    if (text.size() > columns) return std::string(columns, '*');
    return std::string(columns - text.size(), ' ') + std::string(text);
}

/// Iw of v.
inline std::string int_field(int width, std::int32_t v) {
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, v);
    return right_justified({text, static_cast<std::size_t>(result.ptr - text)}, width);
}

/// Fw.d of a finite float that is normal or zero: std::to_chars rounds its
/// exact value to d decimals, halfway cases to even; a result of zero has no
/// sign; a 0 stands before the point only when there are no whole units and
/// the field has a column to spare; the point is always written.
inline std::string real_field(int width, int decimals, float x) {
    char text[160];
    const auto result = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
    std::string_view digits(text, static_cast<std::size_t>(result.ptr - text));
    const bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    const bool minus = negative && digits.find_first_not_of("0.") != std::string_view::npos;
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));
    if (whole == "0") whole = {};
    std::string out = (minus ? "-" : "") + std::string(whole) + "." + std::string(fraction);
    if (whole.empty() && out.size() < static_cast<std::size_t>(width)) out.insert(minus ? 1 : 0, "0");
    return right_justified(out, width);
}

}  // namespace field_oracle
