// Number tokens of free-format input: measured, checked and, where the quick
// road is exact, converted for a real item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/number_characters.h"
#include "records/number_quick_path.h"

/// Checks the characters of a number token: 0 when it may stand for a number,
/// else run-time error 59 (a character a number may not hold, a second decimal
/// point or exponent letter, an exponent letter first, or no character at all).
int check_number_token(std::string_view token);

/// What scan_number_token finds in a number token.
struct NumberScan {
    std::size_t length = 0;  // up to the first character that ends a token, or the end of `text`
    int status = 0;          // as check_number_token
    bool quick = false;      // `value` is what convert_real_token gives for the token
    float value = 0.0f;
};

/// Measures and checks the number token at the start of `text`, and converts
/// it for a real item when scan_quick_real takes it.
NumberScan scan_number_token(std::string_view text);

namespace number_scan_parts {

/// Passes over decimal digits from `p` on, adding them to `w` (w x 10 + digit
/// each); returns the first character that is no digit, or `end`.
inline const char* take_digits(const char* p, const char* end, std::uint64_t& w) {
    std::uint64_t value = w;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit >= 10) break;
        value = value * 10 + digit;
    }
    w = value;
    return p;
}

/// Exponents beyond this magnitude put every value out of the quick road's
/// reach; counting on would only risk overflow.
inline constexpr int exponent_cap = 100000;

/// The exponent at `p` (not the end): an exponent letter that is not the
/// token's first character and an optional sign, or a sign alone, then
/// digits (none is an exponent of 0). Returns the character after it, with
/// the value in `exponent`; `p` itself when no exponent starts there.
inline const char* take_exponent(const char* begin, const char* p, const char* end, int& exponent) {
    const std::uint8_t kind = number_characters::kind_of(*p);
    bool negative = false;
    if (kind == number_characters::letter_char && p != begin) {
        ++p;
        if (p != end && number_characters::is_sign(*p)) negative = *p++ == '-';
    } else if (kind == number_characters::sign_char) {
        negative = *p++ == '-';
    } else {
        return p;
    }
    int value = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit >= 10) break;
        if (value < exponent_cap) value = value * 10 + static_cast<int>(digit);
    }
    exponent = negative ? -value : value;
    return p;
}

}  // namespace number_scan_parts

/// The quick road of a real item, in one pass over the token at the start of
/// `text`: when it is in real form ([sign] digits [. digits] [exponent], ending
/// at a character that ends a token or at the end of `text`) and the quick
/// road takes its value exactly (at most 19 digits, their value at most 2^24
/// and a power of ten from 10^-10 to 10^10, or a zero), its length, with its
/// value in `value`; 0, with `value` untouched, for any other token, which
/// scan_number_token and the slow road then take.
///
/// Defined here, and always inlined, so that a read takes it without a call:
/// it runs once for nearly every number read, and is a few comparisons around
/// two short loops, which a call and its saved registers would nearly double.
[[gnu::always_inline]] inline std::size_t scan_quick_real(std::string_view text, float& value) {
    using number_characters::end_char;
    using number_characters::kind_of;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    if (p == end) return 0;
    const bool negative = *p == '-';
    if (negative || *p == '+') ++p;

    // The digits, gathered into w as one integer whatever side of the point
    // they stand on; up to 19 of them cannot overflow it.
    std::uint64_t w = 0;
    const char* const digits_start = p;
    p = number_scan_parts::take_digits(p, end, w);
    std::ptrdiff_t digits = p - digits_start, fraction_digits = 0;
    if (p != end && *p == '.') {
        const char* const fraction_start = ++p;
        p = number_scan_parts::take_digits(p, end, w);
        fraction_digits = p - fraction_start;
        digits += fraction_digits;
    }
    int exponent = 0;
    if (p != end && !(kind_of(*p) & end_char)) {
        p = number_scan_parts::take_exponent(begin, p, end, exponent);
        if (p != end && !(kind_of(*p) & end_char)) return 0;
    }
    if (p == begin || digits > 19 || w > largest_exact_significand) return 0;
    if (!short_real_value(negative, static_cast<std::uint32_t>(w), static_cast<int>(digits),
                          exponent - static_cast<int>(fraction_digits), value))
        return 0;
    return static_cast<std::size_t>(p - begin);
}
