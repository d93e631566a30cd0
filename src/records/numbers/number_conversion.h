// Converting checked number tokens for the items they fill.
#pragma once

#include <cstdint>
#include <string_view>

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
