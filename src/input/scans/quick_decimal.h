// The quick path from a plain decimal token of a text or XML instrument file
// to its double or float: the tokens that one exact operation rounds to the
// same value std::from_chars gives, which are nearly all such files hold.
// std::from_chars costs about a thousand instructions a token; this path a
// few dozen, and a file holds tens of thousands of them.
//
// Kept apart from the number reader of the dialogue's free-format input: that
// one reads tokens of another grammar (repeat counts, Fortran exponents) into
// floats only; here doubles are needed too, for angles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace quick_decimal_detail {

/// The powers of ten each type holds exactly: 5^22 < 2^53 and 5^10 < 2^24.
inline constexpr double double_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr float float_powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

}  // namespace quick_decimal_detail

/// The value of `token` when it is a plain decimal that the quick path
/// rounds exactly: an optional sign, digits with an optional point among or
/// around them (at least one digit, at most 19 in all), an optional exponent
/// of e or E, an optional sign and one to four digits, and nothing else.
/// Then true, with the value std::from_chars gives for it (rounded once to
/// nearest, ties to even). False, with `value` untouched, for any other
/// token, which std::from_chars then has to read.
///
/// Why it is exact (Clinger's fast path): the digits as one integer w and
/// the point and exponent as a power of ten 10^q give the value w x 10^q.
/// When w is at most 2^53 (2^24 for a float) it is exactly a double (a
/// float), and 10^|q| is too for |q| up to 22 (10 for a float). One IEEE
/// multiplication or division of two exact operands rounds the exact result
/// once, to nearest, ties to even: that is the correctly rounded value. The
/// float is computed in float arithmetic (x86-64 and its Windows build use
/// SSE, which rounds each float operation to float); computing in double
/// and then rounding to float would round twice and may differ.
template <typename Number>
inline bool read_quick_decimal(std::string_view token, Number& value) {
    static_assert(std::is_same_v<Number, double> || std::is_same_v<Number, float>);
    using quick_decimal_detail::is_digit;
    constexpr bool is_double = std::is_same_v<Number, double>;
    constexpr std::uint64_t largest_exact = is_double ? (std::uint64_t{1} << 53) : (std::uint64_t{1} << 24);
    constexpr int largest_power = is_double ? 22 : 10;

    const char* p = token.data();
    const char* const end = p + token.size();
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Up to 19 digits cannot overflow 64 bits; more are refused below, and
    // the unsigned sum of more only wraps, harmlessly.
    std::uint64_t w = 0;
    const char* const whole = p;
    while (p != end && is_digit(*p)) w = w * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::ptrdiff_t digits = p - whole;
    std::ptrdiff_t fraction = 0;
    if (p != end && *p == '.') {
        const char* const after_point = ++p;
        while (p != end && is_digit(*p)) w = w * 10 + static_cast<std::uint64_t>(*p++ - '0');
        fraction = p - after_point;
        digits += fraction;
    }
    if (digits == 0 || digits > 19) return false;
    std::ptrdiff_t q = -fraction;
    if (p != end) {
        if (*p != 'e' && *p != 'E') return false;
        ++p;
        bool exponent_negative = false;
        if (p != end && (*p == '-' || *p == '+')) {
            exponent_negative = *p == '-';
            ++p;
        }
        const char* const exponent_start = p;
        std::ptrdiff_t exponent = 0;
        while (p != end && is_digit(*p) && p - exponent_start < 4) exponent = exponent * 10 + (*p++ - '0');
        // "1e" and "1e+" are no whole tokens; a longer exponent goes to the general path.
        if (p == exponent_start || p != end) return false;
        q += exponent_negative ? -exponent : exponent;
    }
    if (w > largest_exact || q < -largest_power || q > largest_power) return false;

    Number x = static_cast<Number>(w);  // exact: w is at most largest_exact
    if constexpr (is_double) {
        if (q < 0) x /= quick_decimal_detail::double_powers[-q];
        else if (q > 0) x *= quick_decimal_detail::double_powers[q];
    } else {
        if (q < 0) x /= quick_decimal_detail::float_powers[-q];
        else if (q > 0) x *= quick_decimal_detail::float_powers[q];
    }
    value = negative ? -x : x;
    return true;
}
