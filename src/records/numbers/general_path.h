// The general path from a number token to a real value, correct for every token.
#pragma once

#include <string_view>

#include "records/numbers/number_token.h"

/// Rounds the decimal value of a scanned token once to the nearest float: 0,
/// or run-time error 64 when the token is not in real form or the rounding
/// overflows. A value too small for the normal range becomes a denormal
/// number or a zero of its sign.
int round_real(const NumberToken& token, float& value);
/// The same, to the nearest double.
int round_real(const NumberToken& token, double& value);

/// round_real on a token that stands alone: error 64 as well when a
/// character that ends a token stands within it.
int round_real_token(std::string_view token, float& value);
