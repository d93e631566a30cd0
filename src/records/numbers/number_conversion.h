// Converting checked number tokens for the items they fill.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/numbers/number_token.h"

/// Converts a scanned and checked number token for an integer item: 0 and
/// the value, or run-time error 64 when it does not fit. A token with a
/// decimal point or an exponent letter is read as a real number in double
/// precision and truncated toward zero.
int convert_integer(const NumberToken& token, std::int32_t& value);

/// Converts a scanned and checked repeat count (the token before an
/// asterisk): 0 and the count, or run-time error 64 when it is not a plain
/// integer in the 32-bit range.
int convert_repeat_count(const NumberToken& token, std::int32_t& count);

/// Converts a scanned and checked number token for a real item: 0 and the
/// decimal value rounded once to the nearest single-precision number, by the
/// quick path where it is exact and by the general path otherwise, or
/// run-time error 64 when that rounding overflows.
int convert_real(const NumberToken& token, float& value);

/// convert_integer on a checked token that stands alone.
int convert_integer_token(std::string_view token, std::int32_t& value);
/// convert_real on a checked token that stands alone.
int convert_real_token(std::string_view token, float& value);
