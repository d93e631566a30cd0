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

/// Adds the run of digits at `p` to `w`, as w x 10^n plus their value, and
/// returns the first character after them. More than 19 digits wrap `w`,
/// harmlessly, since the caller refuses so many.
inline const char* add_digits(const char* p, const char* const end, std::uint64_t& w) {
    std::uint64_t sum = w;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) break;
        sum = sum * 10 + digit;
    }
    w = sum;
    return p;
}

}  // namespace quick_decimal_detail

/// The quick path on the number that starts at `p`, before `end`: an
/// optional sign, digits with an optional point among or around them (at
/// least one digit, at most 19 in all), then an optional exponent of e or E,
/// an optional sign and one to four digits. When the number is of that shape
/// and rounds exactly here: the first character after it, with its value,
/// the one std::from_chars gives for those characters (rounded once to
/// nearest, ties to even), in `value`. Otherwise null, with `value`
/// untouched, and std::from_chars has to read it. The caller checks that
/// the token ends where the number does.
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
inline const char* read_quick_decimal(const char* p, const char* const end, Number& value) {
    static_assert(std::is_same_v<Number, double> || std::is_same_v<Number, float>);
    using quick_decimal_detail::is_digit;
    constexpr bool is_double = std::is_same_v<Number, double>;
    constexpr std::uint64_t largest_exact = is_double ? (std::uint64_t{1} << 53) : (std::uint64_t{1} << 24);
    constexpr int largest_power = is_double ? 22 : 10;

    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Up to 19 digits cannot overflow 64 bits; more are refused below, and
    // the unsigned sum of more only wraps, harmlessly.
    std::uint64_t w = 0;
    const char* const whole = p;
    p = quick_decimal_detail::add_digits(p, end, w);
    std::ptrdiff_t digits = p - whole;
    std::ptrdiff_t q = 0;
    if (p != end && *p == '.') {
        const char* const after_point = ++p;
        p = quick_decimal_detail::add_digits(p, end, w);
        q = after_point - p;
        digits -= q;
    }
    if (static_cast<std::uint64_t>(digits - 1) >= 19) return nullptr;  // no digit, or more than 19
    if (p != end && (static_cast<unsigned char>(*p) | 0x20u) == 'e') {  // e or E
        ++p;
        bool exponent_negative = false;
        if (p != end && (*p == '-' || *p == '+')) {
            exponent_negative = *p == '-';
            ++p;
        }
        const char* const exponent_start = p;
        std::ptrdiff_t exponent = 0;
        while (p != end && is_digit(*p) && p - exponent_start < 4) exponent = exponent * 10 + (*p++ - '0');
        // "1e" and "1e+" are no numbers; a longer exponent goes to the general path.
        if (p == exponent_start || (p != end && is_digit(*p))) return nullptr;
        q += exponent_negative ? -exponent : exponent;
    }
    // -largest_power <= q <= largest_power, as one comparison.
    if (w > largest_exact || static_cast<std::uint64_t>(q + largest_power) > 2 * largest_power) return nullptr;

    Number x = static_cast<Number>(w);  // exact: w is at most largest_exact
    if constexpr (is_double) {
        if (q < 0) x /= quick_decimal_detail::double_powers[-q];
        else if (q > 0) x *= quick_decimal_detail::double_powers[q];
    } else {
        if (q < 0) x /= quick_decimal_detail::float_powers[-q];
        else if (q > 0) x *= quick_decimal_detail::float_powers[q];
    }
    value = negative ? -x : x;
    return p;
}

namespace quick_decimal_detail {

/// read_quick_decimal on a whole token, out of line: kept apart so that the
/// short whole numbers before it stay small enough to be read in line.
template <typename Number>
[[gnu::noinline]] bool read_whole_token(std::string_view token, Number& value) {
    Number quick;
    const char* const stop = read_quick_decimal(token.data(), token.data() + token.size(), quick);
    if (stop == nullptr || stop != token.data() + token.size()) return false;
    value = quick;
    return true;
}

}  // namespace quick_decimal_detail

/// The quick path on a whole token: true, with the value std::from_chars
/// gives, when read_quick_decimal takes all of it; false, with `value`
/// untouched, for any other token.
template <typename Number>
[[gnu::always_inline]] inline bool read_quick_decimal(std::string_view token, Number& value) {
    // Whole numbers of one to seven digits, as counts in XML mostly are, at
    // once: below 10^7 < 2^24, so exact in either type as they stand.
    if (token.size() - 1 < 7) {  // an empty token wraps round to a large size
        std::uint32_t whole = 0;
        std::size_t k = 0;
        for (; k < token.size(); ++k) {
            const unsigned digit = static_cast<unsigned char>(token[k]) - unsigned{'0'};
            if (digit > 9) break;
            whole = whole * 10 + digit;
        }
        if (k == token.size()) {
            value = static_cast<Number>(whole);
            return true;
        }
    }
    return quick_decimal_detail::read_whole_token(token, value);
}
