// Number tokens of free-format input: measuring and checking them, and
// converting the usual short ones on the way.
#pragma once

#include <cstddef>
#include <string_view>

/// Checks the characters of a number token: 0 when it may stand for a number,
/// else run-time error 59 (a character a number may not hold, a second decimal
/// point or exponent letter, an exponent letter first, or no character at all).
int check_number_token(std::string_view token);

/// What scan_number_token finds in one pass over a number token.
struct NumberScan {
    std::size_t length = 0;   // up to the first character that ends a token, or the end of `text`
    int status = 0;           // as check_number_token
    bool short_real = false;  // `value` is what convert_real_token gives for the token
    float value = 0.0f;
};

/// Measures and checks the number token at the start of `text`, and converts
/// the usual short ones for a real item on the way: [sign] digits [. digits],
/// with at most 19 digits whose value is at most 2^24 and at most 10 of them
/// after the point (any number for a zero).
void scan_number_token(std::string_view text, NumberScan& scan);

/// When `text` starts with a short number token (see scan_number_token) that
/// ends at a character that ends a token or at the end of `text`: its length,
/// with `value` what convert_real_token gives for it. Otherwise 0, with
/// `value` untouched.
std::size_t take_short_real(std::string_view text, float& value);
