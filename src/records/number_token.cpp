// Number tokens: checking their characters and converting their text.
//
// A real value is found by writing the token's significant digits and decimal
// exponent into a short plain form ("314159e-5") and handing that to
// std::from_chars for the item's own type, so the decimal value is rounded
// exactly once, straight to that type. Short values, the usual case in data
// files, take a faster road first that gives the same float (see
// convert_short_real).
#include "records/number_token.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

#include "records/runtime_errors.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// The characters of number tokens by kind, looked up in one step per character.
enum CharKind : std::uint8_t {
    digit_char = 1,
    sign_char = 2,
    point_char = 4,
    letter_char = 8,  // an exponent letter
    end_char = 16,    // ends a token
};

struct CharKinds {
    std::uint8_t of[256] = {};
};

constexpr CharKinds make_char_kinds() {
    CharKinds kinds;
    for (char c = '0'; c <= '9'; ++c) kinds.of[static_cast<unsigned char>(c)] = digit_char;
    for (char c : {'+', '-'}) kinds.of[static_cast<unsigned char>(c)] = sign_char;
    kinds.of[static_cast<unsigned char>('.')] = point_char;
    for (char c : {'E', 'e', 'D', 'd', 'Q', 'q'}) kinds.of[static_cast<unsigned char>(c)] = letter_char;
    for (char c : {' ', '\t', ',', '/', '*', ')'}) kinds.of[static_cast<unsigned char>(c)] = end_char;
    return kinds;
}

constexpr CharKinds char_kinds = make_char_kinds();

std::uint8_t kind_of(char c) { return char_kinds.of[static_cast<unsigned char>(c)]; }

bool is_exponent_letter(char c) {
    switch (c) {
        case 'E': case 'e': case 'D': case 'd': case 'Q': case 'q': return true;
        default: return false;
    }
}

bool has_real_form(std::string_view token) {
    for (char c : token)
        if (c == '.' || is_exponent_letter(c)) return true;
    return false;
}

// An optional sign and decimal digits, nothing else; a sign alone is 0.
// Leading zeros are fine; the magnitude may reach 2147483648 for a minus sign.
int convert_plain_integer(std::string_view token, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && is_sign(token[i])) negative = token[i++] == '-';
    std::int64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        if (!is_digit(token[i])) return error_input_conversion;  // a sign out of place
        magnitude = magnitude * 10 + (token[i] - '0');
        if (magnitude > 2147483648) return error_input_conversion;
    }
    if (!negative && magnitude > 2147483647) return error_input_conversion;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return 0;
}

// The parts of a number token in real form: a sign, digits around an optional
// decimal point, and an optional exponent that starts with an exponent letter
// (then an optional sign) or with a sign alone (1.5-3).
struct RealForm {
    bool negative = false;
    std::string_view whole_digits;     // before the decimal point
    std::string_view fraction_digits;  // after it
    bool exponent_negative = false;
    std::string_view exponent_digits;  // none means an exponent of 0
};

// False when the parts are not in that order: a sign after digits of the
// exponent, a decimal point inside the exponent.
bool split_real_form(std::string_view token, RealForm& form) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < token.size() && is_digit(token[i])) ++i;
        return token.substr(start, i - start);
    };
    if (i < token.size() && is_sign(token[i])) form.negative = token[i++] == '-';
    form.whole_digits = digits();
    if (i < token.size() && token[i] == '.') {
        ++i;
        form.fraction_digits = digits();
    }
    if (i < token.size() && is_exponent_letter(token[i])) ++i;
    else if (i == token.size()) return true;
    if (i < token.size() && is_sign(token[i])) form.exponent_negative = token[i++] == '-';
    form.exponent_digits = digits();
    return i == token.size();
}

// Exponents this large in magnitude already put every value far outside any
// range; counting on would only risk overflow.
constexpr std::int64_t exponent_cap = 1000000000000;

std::int64_t exponent_value(const RealForm& form) {
    std::int64_t e = 0;
    for (char c : form.exponent_digits) {
        e = e * 10 + (c - '0');
        if (e > exponent_cap) { e = exponent_cap; break; }
    }
    return form.exponent_negative ? -e : e;
}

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

// Rounds the decimal value of the form once to the nearest Real; 0 or error 64
// when it overflows. A value too small for the normal range becomes a denormal
// number or a zero of its sign.
template <typename Real>
int round_decimal(const RealForm& form, Real& value, RangeLimits limits) {
    const std::string_view whole = form.whole_digits, fraction = form.fraction_digits;
    const std::size_t count = whole.size() + fraction.size();
    auto digit_at = [&](std::size_t k) { return k < whole.size() ? whole[k] : fraction[k - whole.size()]; };

    const Real zero = form.negative && count > 0 ? -Real(0) : Real(0);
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
    e += exponent_value(form);
    if (e > limits.overflow_above) return error_input_conversion;
    if (e < limits.zero_below) {
        value = zero;
        return 0;
    }

    char text[kept_digits + 32];
    std::size_t n = 0;
    if (form.negative) text[n++] = '-';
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

// Powers of ten that a float holds exactly: 5^10 still fits in 24 bits.
constexpr float exact_powers_of_ten[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int largest_exact_power = 10;
constexpr std::uint32_t largest_exact_significand = 1u << 24;

// The quick road for a decimal value w x 10^q, w at most 2^24 and q at most 10
// either way: w and 10^|q| are both exact floats, so one float multiplication
// or division rounds w x 10^q once, to nearest, which is the float the long
// road gives. (Clinger's observation; it is hand-written because
// std::from_chars has no such shortcut and costs several times more.) A zero
// w is a zero whatever q is, negative only when a digit stands after the
// minus sign. False, with `value` untouched, when q is out of reach.
bool short_real_value(bool negative, std::uint32_t w, int digits, int q, float& value) {
    if (w == 0) {
        value = negative && digits > 0 ? -0.0f : 0.0f;
        return true;
    }
    if (q > largest_exact_power || q < -largest_exact_power) return false;
    float x = static_cast<float>(w);
    if (q >= 0) x *= exact_powers_of_ten[q];
    else x /= exact_powers_of_ten[-q];
    value = negative ? -x : x;
    return true;
}

// The quick road for a whole token in real form (see short_real_value). False,
// with `value` untouched, for any other token, which then takes the long road;
// that includes every token the long road would refuse.
bool convert_short_real(std::string_view token, float& value) {
    const std::size_t n = token.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && is_sign(token[i])) negative = token[i++] == '-';
    std::uint32_t w = 0;
    int digits = 0, fraction_digits = 0;
    for (; i < n && is_digit(token[i]); ++i, ++digits) {
        w = w * 10 + static_cast<std::uint32_t>(token[i] - '0');
        if (w > largest_exact_significand) return false;
    }
    if (i < n && token[i] == '.') {
        for (++i; i < n && is_digit(token[i]); ++i, ++digits, ++fraction_digits) {
            w = w * 10 + static_cast<std::uint32_t>(token[i] - '0');
            if (w > largest_exact_significand) return false;
        }
    }
    int exponent = 0;
    if (i < n) {
        if (is_exponent_letter(token[i])) ++i;
        else if (!is_sign(token[i])) return false;
        bool exponent_negative = false;
        if (i < n && is_sign(token[i])) exponent_negative = token[i++] == '-';
        for (; i < n && is_digit(token[i]); ++i) {
            exponent = exponent * 10 + (token[i] - '0');
            if (exponent > 100) return false;
        }
        if (i != n) return false;
        if (exponent_negative) exponent = -exponent;
    }
    return short_real_value(negative, w, digits, exponent - fraction_digits, value);
}

// The largest float is about 3.4e38 = 0.34 x 10^39, and half the smallest denormal
// about 7e-46; the double limits are 1.8e308 and 2.5e-324.
constexpr RangeLimits float_limits{39, -50};
constexpr RangeLimits double_limits{309, -330};

// The number token at the start of `text`: its length, up to the first
// character that ends a token or the end of `text`, and in `status` what
// check_number_token says of it.
std::size_t take_number_token(std::string_view text, int& status) {
    bool point = false, letter = false, wrong = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const std::uint8_t kind = kind_of(text[i]);
        if (kind & end_char) break;
        if (kind & (digit_char | sign_char)) continue;
        if (kind == point_char && !point) {
            point = true;
        } else if (kind == letter_char && !letter && i > 0) {
            letter = true;
        } else {
            wrong = true;
        }
    }
    status = wrong || i == 0 ? error_syntax : 0;
    return i;
}

}  // namespace

int check_number_token(std::string_view token) {
    int status = 0;
    take_number_token(token, status);
    return status;
}

std::size_t take_short_real(std::string_view text, float& value) {
    NumberScan scan;
    scan_number_token(text, scan);
    if (!scan.short_real) return 0;
    value = scan.value;
    return scan.length;
}

void scan_number_token(std::string_view text, NumberScan& scan) {
    // The usual token, [sign] digits [. digits], is taken in one pass that
    // also gathers its digits; everything else is measured and checked by
    // take_number_token and converted later by convert_real_token.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    auto digit_at = [&] { return p != end && static_cast<unsigned>(*p - '0') < 10u; };
    bool negative = false;
    if (p != end && kind_of(*p) == sign_char) negative = *p++ == '-';
    // Up to 19 digits cannot overflow w; a longer token takes the long road.
    std::uint64_t w = 0;
    const char* const whole_start = p;
    for (; digit_at(); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    int digits = static_cast<int>(p - whole_start), fraction_digits = 0;
    if (p != end && *p == '.') {
        const char* const fraction_start = ++p;
        for (; digit_at(); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
        fraction_digits = static_cast<int>(p - fraction_start);
        digits += fraction_digits;
    }
    scan.short_real = false;
    if (p == begin || (p != end && !(kind_of(*p) & end_char))) {
        scan.length = take_number_token(text, scan.status);
        return;
    }
    scan.length = static_cast<std::size_t>(p - begin);
    scan.status = 0;
    if (digits <= 19 && w <= largest_exact_significand)
        scan.short_real = short_real_value(negative, static_cast<std::uint32_t>(w), digits, -fraction_digits, scan.value);
}

int convert_integer_token(std::string_view token, std::int32_t& value) {
    if (!has_real_form(token)) return convert_plain_integer(token, value);
    RealForm form;
    double x = 0.0;
    if (!split_real_form(token, form) || round_decimal(form, x, double_limits) != 0)
        return error_input_conversion;
    // A value whose truncation leaves the 32-bit range does not fit its item.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return error_input_conversion;
    value = static_cast<std::int32_t>(x);
    return 0;
}

int convert_repeat_count(std::string_view token, std::int32_t& count) {
    if (has_real_form(token)) return error_input_conversion;
    return convert_plain_integer(token, count);
}

int convert_real_token(std::string_view token, float& value) {
    if (convert_short_real(token, value)) return 0;
    RealForm form;
    if (!split_real_form(token, form)) return error_input_conversion;
    return round_decimal(form, value, float_limits);
}
