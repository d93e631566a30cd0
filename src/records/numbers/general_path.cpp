// The general path from a number token to a real value, correct for every
// token: the token's significant digits and decimal exponent are written in a
// short plain form ("314159e-5") and handed to std::from_chars for the item's
// own type, so the decimal value is rounded exactly once, straight to that type.
#include "records/numbers/general_path.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "records/errors/runtime_errors.h"

namespace {

// Significant digits kept for the conversion. Every boundary between two
// neighbouring floats or doubles that matters here has far fewer significant
// digits, so keeping this many and marking the dropped rest with one more
// non-zero digit rounds exactly like the whole digit string would for a
// float. (For a double, the integer items' case, the extra digits may be
// dropped: their effect is far below the truncation to an integer.)
constexpr std::size_t kept_digits = 200;

struct RangeLimits {
    std::int64_t overflow_above;  // 0.d x 10^E with E above this does not fit
    std::int64_t zero_below;      // with E below this it rounds to zero
};

// round_real for a float or a double, whose range the limits give.
template <typename Real>
int round_decimal(const NumberToken& token, Real& value, RangeLimits limits) {
    if (!token.real_form) return error_input_conversion;
    const std::string_view whole = token.whole_digits, fraction = token.fraction_digits;
    const std::size_t count = whole.size() + fraction.size();
    auto digit_at = [&](std::size_t k) { return k < whole.size() ? whole[k] : fraction[k - whole.size()]; };

    const Real zero = token.negative && count > 0 ? -Real(0) : Real(0);
    std::size_t first = 0;
    while (first < count && digit_at(first) == '0') ++first;
    if (first == count) {
        value = zero;
        return 0;
    }
    std::size_t last = count - 1;
    while (digit_at(last) == '0') --last;

    // The value is 0.(digits first..last) x 10^e.
    std::int64_t e = static_cast<std::int64_t>(whole.size()) - static_cast<std::int64_t>(first);
    e += token.exponent;
    if (e > limits.overflow_above) return error_input_conversion;
    if (e < limits.zero_below) {
        value = zero;
        return 0;
    }

    char text[kept_digits + 32];
    std::size_t n = 0;
    if (token.negative) text[n++] = '-';
    std::size_t significant = last - first + 1;
    if (significant > kept_digits) {
        for (std::size_t k = 0; k < kept_digits; ++k) text[n++] = digit_at(first + k);
        text[n++] = '1';
        significant = kept_digits + 1;
    } else {
        for (std::size_t k = first; k <= last; ++k) text[n++] = digit_at(k);
    }
    text[n++] = 'e';
    const std::to_chars_result written =
        std::to_chars(text + n, text + sizeof text, e - static_cast<std::int64_t>(significant));
    const std::from_chars_result read = std::from_chars(text, written.ptr, value);
    if (read.ec == std::errc::result_out_of_range) {
        // from_chars says this for both ends of the range; the exponent tells which.
        if (e > 0) return error_input_conversion;
        value = zero;
        return 0;
    }
    if (read.ec != std::errc()) return error_input_conversion;
    return 0;
}

// The largest float is about 3.4e38 = 0.34 x 10^39, and half the smallest denormal
// about 7e-46; the double limits are 1.8e308 and 2.5e-324.
constexpr RangeLimits float_limits{39, -50};
constexpr RangeLimits double_limits{309, -330};

}  // namespace

int round_real(const NumberToken& token, float& value) { return round_decimal(token, value, float_limits); }

int round_real(const NumberToken& token, double& value) { return round_decimal(token, value, double_limits); }

int round_real_token(std::string_view token, float& value) {
    const NumberToken scanned = scan_number_token(token, 0);
    if (scanned.length != token.size()) return error_input_conversion;
    return round_real(scanned, value);
}
