// Number tokens of free-format input: which characters they may hold and how
// their text becomes an integer or a real value.
#pragma once

#include <cstdint>
#include <string_view>

/// True for the characters that end a number token: blank, tab, comma, slash,
/// asterisk and closing parenthesis (the end of the line ends it as well).
bool ends_number_token(char c);

/// Checks the characters of a number token: 0 when it may stand for a number,
/// else run-time error 59 (a character a number may not hold, a second decimal
/// point or exponent letter, an exponent letter first, or no character at all).
int check_number_token(std::string_view token);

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
