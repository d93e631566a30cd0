// Number tokens of free-format input: measured, checked and, where the quick
// road is exact, converted for a real item, all in one pass.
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

/// What scan_number_token finds in one pass over a number token.
struct NumberScan {
    std::size_t length = 0;  // up to the first character that ends a token, or the end of `text`
    int status = 0;          // as check_number_token
    bool quick = false;      // `value` is what convert_real_token gives for the token
    float value = 0.0f;
};

/// What follows the digits and decimal point of a number token, from `p` on:
/// the token's end, its exponent, its status (as check_number_token), and
/// whether the token is in plain real form, which the quick road may take.
/// A part of scan_number_token, out of line since most tokens have no exponent.
struct NumberTail {
    const char* end;
    int exponent;
    int status;
    bool real_form;
};
NumberTail scan_number_tail(const char* begin, const char* p, const char* end, bool point);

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

/// Measures and checks the number token at the start of `text` and, for a
/// token in real form ([sign] digits [. digits] [exponent], the exponent an
/// exponent letter with an optional sign, or a sign alone, then digits) whose
/// value the quick road takes exactly (at most 19 digits, their value at most
/// 2^24 and a power of ten from 10^-10 to 10^10, or a zero), converts it for a
/// real item on the way.
///
/// Defined here so that a read takes it without a call: it runs once for every
/// number read, and its usual road is a few comparisons around two short loops.
/// The rarer parts, an exponent and a token in no real form, are a call away.
[[gnu::always_inline]] inline NumberScan scan_number_token(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;

    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';

    // The digits, gathered into w as one integer whatever side of the point
    // they stand on; up to 19 of them cannot overflow it.
    std::uint64_t w = 0;
    const char* const whole_start = p;
    p = take_digits(p, end, w);
    std::ptrdiff_t digits = p - whole_start, fraction_digits = 0;
    bool point = false;
    if (p != end && *p == '.') {
        point = true;
        const char* const fraction_start = ++p;
        p = take_digits(p, end, w);
        fraction_digits = p - fraction_start;
        digits += fraction_digits;
    }

    NumberScan scan;
    int exponent = 0;
    bool real_form = true;
    if (p == begin || (p != end && !(number_characters::kind_of(*p) & number_characters::end_char))) {
        const NumberTail tail = scan_number_tail(begin, p, end, point);
        p = tail.end;
        exponent = tail.exponent;
        scan.status = tail.status;
        real_form = tail.real_form;
    }
    scan.length = static_cast<std::size_t>(p - begin);
    scan.quick = real_form && digits <= 19 && w <= largest_exact_significand &&
                 short_real_value(negative, static_cast<std::uint32_t>(w), static_cast<int>(digits),
                                  exponent - static_cast<int>(fraction_digits), scan.value);
    return scan;
}
