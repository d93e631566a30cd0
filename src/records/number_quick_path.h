// The quick road from decimal digits to a float, where one rounding is exact.
#pragma once

#include <cstdint>

/// The largest significand the quick road takes: 2^24, the last integer up to
/// which every integer is a float.
inline constexpr std::uint64_t largest_exact_significand = 1u << 24;

/// The float nearest to w x 10^q, when w is at most 2^24 and q lies from -10
/// to 10: then true, with the value negated for `negative`. A zero w is a
/// zero whatever q is, negative only when a digit stands after the minus sign
/// (`digits` counts them). False, with `value` untouched, when q is out of reach.
bool short_real_value(bool negative, std::uint32_t w, int digits, int q, float& value);
