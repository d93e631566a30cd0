// The slow road from a number token to a real value, correct for every token.
#pragma once

#include <string_view>

/// Rounds the decimal value of a checked number token in real form once to
/// the nearest float: 0, or run-time error 64 when the parts are out of order
/// or the rounding overflows. A value too small for the normal range becomes
/// a denormal number or a zero of its sign.
int round_real_token(std::string_view token, float& value);
/// The same, to the nearest double.
int round_real_token(std::string_view token, double& value);
