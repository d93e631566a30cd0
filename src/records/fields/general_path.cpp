// The general path of the field writers: Fw.d and Iw of any value in any
// field, and the forms of the values no number form fits.
#include "records/fields/general_path.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "records/fields/field_digits.h"

void fill_asterisks(std::span<char> field) { std::fill(field.begin(), field.end(), '*'); }

void put_right(std::span<char> field, std::string_view text) {
    if (text.size() > field.size()) return fill_asterisks(field);
    const std::size_t blanks = field.size() - text.size();
    std::fill_n(field.begin(), blanks, ' ');
    std::copy(text.begin(), text.end(), field.begin() + static_cast<std::ptrdiff_t>(blanks));
}

namespace {

// Left-justifies `text` with blanks after it, or fills the field with asterisks when it is too wide.
void put_left(std::span<char> field, std::string_view text) {
    if (text.size() > field.size()) return fill_asterisks(field);
    std::copy(text.begin(), text.end(), field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(text.size()), field.end(), ' ');
}

// Puts a minus sign in the column before the first digit of a field that
// holds digits from `first` on after blanks; the caller has kept it free.
[[gnu::noinline]] void put_minus(char* first) {
    while (*first == ' ') ++first;
    first[-1] = '-';
}

// Not a number, the infinities and the subnormal values, which have forms of their own.
[[gnu::noinline]] void render_special_real(std::span<char> field, int decimals, float x) {
    if (decimals == 0) return fill_asterisks(field);
    if (std::isnan(x)) return put_left(field, " NaN");
    if (std::isinf(x)) return put_left(field, x < 0 ? " -Infinity" : " Infinity");
    // A subnormal value: a zero in exponent form with no sign, "0.000E+00", the 0 only when there is room.
    char text[80];
    std::size_t length = 0;
    const std::size_t needed = static_cast<std::size_t>(decimals) + 5;  // ".", d zeros, "E+00"
    if (needed + 1 > sizeof text) return fill_asterisks(field);
    if (needed < field.size()) text[length++] = '0';
    text[length++] = '.';
    for (int k = 0; k < decimals; ++k) text[length++] = '0';
    std::memcpy(text + length, "E+00", 4);
    length += 4;
    put_right(field, {text, length});
}

// Fw.d of a finite value too large or with too many decimals for the integer
// arithmetic of render_real_in_general: more than integer_arithmetic_decimals
// decimals, or a magnitude of 10^15 units of the last decimal and more. std::to_chars rounds the exact binary value of the float
// to `decimals` places, which is the rounding this field needs. The largest
// float has 39 integer digits, which leaves room for over a hundred decimals.
[[gnu::noinline]] void render_real_by_to_chars(std::span<char> field, int decimals, float x) {
    char text[160];
    const auto [end, error] = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
    if (error != std::errc{}) return fill_asterisks(field);  // more decimals than any layout uses
    std::string_view digits(text, static_cast<std::size_t>(end - text));

    // A result of zero carries no sign.
    const bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    const bool minus = negative && digits.find_first_not_of("0.") != std::string_view::npos;

    // With decimals = 0 there is no point in the digits; the field still ends with one.
    const std::size_t point_at = std::min(digits.find('.'), digits.size());
    std::string_view integer_part = digits.substr(0, point_at);
    const std::string_view fraction = digits.substr(std::min(point_at + 1, digits.size()));
    // An integer part of "0" means no integer digits: the 0 before the point
    // is written only when the field has a column to spare for it.
    if (integer_part == "0") integer_part = {};
    const std::size_t core = (minus ? 1 : 0) + integer_part.size() + 1 + fraction.size();
    const bool leading_zero = integer_part.empty() && core < field.size();

    char out[sizeof text + 2];
    std::size_t length = 0;
    if (minus) out[length++] = '-';
    if (leading_zero) out[length++] = '0';
    for (char c : integer_part) out[length++] = c;
    out[length++] = '.';
    for (char c : fraction) out[length++] = c;
    put_right(field, {out, length});
}

// Fields with at most this many decimals are rendered in integer arithmetic.
constexpr int integer_arithmetic_decimals = 9;
constexpr double double_powers_of_ten[integer_arithmetic_decimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                                          1e5, 1e6, 1e7, 1e8, 1e9};
// Rounded results below this are integers a double holds exactly.
constexpr double integer_arithmetic_limit = 1e15;

}  // namespace

void render_real_in_general(std::span<char> field, int decimals, float x) {
    // The exponent bits tell the infinities and NaN (all ones) and the
    // subnormal values (all zeros, with a fraction) in two comparisons.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t exponent_bits = bits & 0x7f800000u;
    if (exponent_bits == 0x7f800000u || (exponent_bits == 0 && (bits & 0x007fffffu) != 0))
        return render_special_real(field, decimals, x);

    // Most fields and values are rendered in integer arithmetic: the field's
    // digits are those of one integer, the value in units of 10^-d, rounded. The
    // float's exact value times 10^d is exact in a double (24 significant bits
    // times 5^d, d <= 9, stays within 53 bits; the factor 2^d moves only the
    // exponent, which stays far from either end of the double range), so
    // rounding that product to an integer rounds the exact value to d
    // decimals, as std::to_chars does, halfway cases to even in both.
    // The sum with 2^52 does the rounding. This arithmetic is checked against
    // std::to_chars for every float in F7.0 (bench/sweep.cpp). Other values
    // go to std::to_chars itself, a call at the very end, so that this
    // function has no registers to save.
    if (decimals < 0 || decimals > integer_arithmetic_decimals) return render_real_by_to_chars(field, decimals, x);
    const double magnitude = std::fabs(static_cast<double>(x) * double_powers_of_ten[decimals]);
    if (!(magnitude < integer_arithmetic_limit)) return render_real_by_to_chars(field, decimals, x);
    const std::uint64_t scaled = static_cast<std::uint64_t>((magnitude + two_to_52) - two_to_52);

    // The whole units, the point and exactly d decimals, right-justified; a 0
    // before the point only when there are no whole units and the field has
    // a column to spare; a minus sign only for a result other than zero.
    const bool minus = bits >> 31 != 0 && scaled != 0;
    std::uint64_t whole = scaled, fraction = 0;
    if (decimals > 0) {
        whole = scaled / powers_of_ten.of[decimals];
        fraction = scaled - whole * powers_of_ten.of[decimals];
    }
    // The columns left for the whole units once the sign, the point and the
    // decimals have theirs; the whole units need more when they reach 10^room.
    const std::size_t width = field.size();
    const std::size_t fixed = (minus ? 1u : 0u) + 1u + static_cast<std::size_t>(decimals);
    if (fixed > width) return fill_asterisks(field);
    const std::size_t room = width - fixed;
    if (room < std::size(powers_of_ten.of) && whole >= powers_of_ten.of[room]) return fill_asterisks(field);
    blank_field(field.data(), width);
    char* next = field.data() + width;  // one past the place of the next character
    for (int k = decimals; k > 0; --k) {
        const std::uint64_t rest = fraction / 10;
        *--next = static_cast<char>('0' + (fraction - rest * 10));
        fraction = rest;
    }
    *--next = '.';
    // Whole units of up to nine digits, as most are, take 32-bit divisions.
    char* const first = field.data();
    if (whole > 999999999u) put_digits(first, next, whole);
    else if (whole != 0) put_digits(first, next, static_cast<std::uint32_t>(whole));
    else if (room > 0) next[-1] = '0';
    if (minus) put_minus(first);
}

// Hand-written rather than std::to_chars and a copy: whether
// the value fits is known before a digit is written, so the field is blanked
// once and the digits go straight into it from its right end.
void render_int_in_general(std::span<char> field, std::int32_t v) {
    // The magnitude in unsigned arithmetic, so that -2147483648 has one too.
    const bool minus = v < 0;
    const std::uint32_t magnitude = minus ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    // The columns left for the digits once the sign has its own: a value
    // needs more when it reaches 10^room (and one at least); ten take every
    // 32-bit magnitude.
    const std::size_t width = field.size();
    const std::size_t room = width - (minus ? 1u : 0u);
    if (width == 0 || room == 0 || (room < 10 && magnitude >= powers_of_ten.of[room])) return fill_asterisks(field);
    blank_field(field.data(), width);
    put_digits(field.data(), field.data() + width, magnitude);
    if (minus) put_minus(field.data());
}
