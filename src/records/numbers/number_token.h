// Number tokens of free-format input, scanned once into a description that
// the validity check, the quick path and the general path all use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What the one scan of a number token finds. The token is in real form
/// when its characters run [sign] digits [. digits] [exponent], the exponent
/// being an exponent letter that is not the token's first character and an
/// optional sign, or a sign alone, then digits (none is an exponent of 0).
struct NumberToken {
    std::size_t length = 0;        // up to the first character that ends a token, or the end of the line
    int status = 0;                // as check_number_token
    bool real_form = false;        // the token is in real form (an empty token is, with no digits)
    bool before_asterisk = false;  // an asterisk ends it: the token is a repeat count
    bool marked_real = false;      // it holds a decimal point or an exponent letter
    bool exponent_part = false;    // in real form, with an exponent
    bool negative = false;         // in real form, with a minus sign first
    std::string_view whole_digits;     // in real form: the digits before the decimal point
    std::string_view fraction_digits;  // and after it
    std::int64_t exponent = 0;         // in real form: the exponent, its magnitude capped at exponent_limit
    std::uint64_t significand = 0;     // the digits as one integer, exact when there are at most 19
};

/// Exponents beyond this magnitude put every value far outside any range;
/// counting on would only risk overflow.
inline constexpr std::int64_t exponent_limit = 1000000000000;

/// Scans the number token at `pos` of `line` once: measures it, checks it
/// and describes its parts.
NumberToken scan_number_token(std::string_view line, std::size_t pos);

/// Checks the characters of a number token: 0 when it may stand for a number,
/// else run-time error 59 (a character a number may not hold, a second decimal
/// point or exponent letter, an exponent letter first, or no character at all).
int check_number_token(std::string_view token);
