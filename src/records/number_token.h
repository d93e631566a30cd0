// Number tokens of free-format input: which characters they may hold and how
// their text becomes an integer or a real value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Checks the characters of a number token: 0 when it may stand for a number,
/// else run-time error 59 (a character a number may not hold, a second decimal
/// point or exponent letter, an exponent letter first, or no character at all).
int check_number_token(std::string_view token);

/// When `text` starts with a number token of the usual short form, [sign]
/// digits [. digits], with at most 19 digits whose value is at most 2^24 and at
/// most 10 of them after the point (any number for a zero), that ends at a
/// character that ends a token or at the end of `text`: its length, with
/// `value` what convert_real_token gives for it. Otherwise 0, with `value`
/// untouched.
std::size_t take_short_real(std::string_view text, float& value);

/// What scan_number_token finds in one pass over a number token.
struct NumberScan {
    std::size_t length = 0;   // up to the first character that ends a token, or the end of `text`
    int status = 0;           // as check_number_token
    bool short_real = false;  // `value` is what convert_real_token gives for the token
    float value = 0.0f;
};

/// Measures and checks the number token at the start of `text`, and converts
/// the usual short ones for a real item on the way.
void scan_number_token(std::string_view text, NumberScan& scan);

/// Converts a checked number token for an integer item: 0 and the value, or
/// run-time error 64 when it does not fit. A token with a decimal point or an
/// exponent letter is read as a real number in double precision and truncated
/// toward zero.
int convert_integer_token(std::string_view token, std::int32_t& value);

/// Converts a checked repeat count (the text before an asterisk): 0 and the
/// count, or run-time error 64 when it is not a plain integer in the 32-bit range.
int convert_repeat_count(std::string_view token, std::int32_t& count);

/// Converts a checked number token for a real item: 0 and the decimal value
/// rounded once to the nearest single-precision number, or run-time error 64
/// when that rounding overflows.
int convert_real_token(std::string_view token, float& value);
