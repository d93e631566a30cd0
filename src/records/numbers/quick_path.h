// The quick road from decimal digits to a float, where one rounding is exact.
#pragma once

#include <cstdint>

/// The largest significand the quick road takes: 2^24, the last integer up to
/// which every integer is a float.
inline constexpr std::uint64_t largest_exact_significand = 1u << 24;

/// Powers of ten that a float holds exactly: 5^10 still fits in 24 bits.
inline constexpr float exact_powers_of_ten[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
inline constexpr int largest_exact_power = 10;

/// The float nearest to w x 10^q, when w is at most 2^24 and q lies from -10
/// to 10: then true, with the value negated for `negative`. A zero w is a
/// zero whatever q is, negative only when a digit stands after the minus sign
/// (`digits` counts them). False, with `value` untouched, when q is out of reach.
///
/// w and 10^|q| are both exact floats, so one float multiplication or division
/// rounds w x 10^q once, to nearest, which is the float the slow road gives
/// (Clinger's observation). Defined here so that the scan of a number token
/// takes it without a call: it runs once for nearly every number read.
inline bool short_real_value(bool negative, std::uint32_t w, int digits, int q, float& value) {
    const bool minus = negative && digits > 0;
    if (q > largest_exact_power || q < -largest_exact_power) {
        if (w != 0) return false;
        value = minus ? -0.0f : 0.0f;
        return true;
    }
    float x = static_cast<float>(w);
    if (q < 0) x /= exact_powers_of_ten[-q];
    else x *= exact_powers_of_ten[q];
    value = minus ? -x : x;
    return true;
}
