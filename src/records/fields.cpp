#include "records/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

void fill_asterisks(std::span<char> field) { std::fill(field.begin(), field.end(), '*'); }

// Right-justifies `text` in the field, or fills it with asterisks when it is too wide.
// Fields are a few columns wide: plain loops beat calls to memset and memcpy.
void put_right(std::span<char> field, std::string_view text) {
    if (text.size() > field.size()) return fill_asterisks(field);
    const std::size_t blanks = field.size() - text.size();
    char* out = field.data();
    for (std::size_t k = 0; k < blanks; ++k) out[k] = ' ';
    for (std::size_t k = 0; k < text.size(); ++k) out[blanks + k] = text[k];
}

// Left-justifies `text` with blanks after it, or fills the field with asterisks when it is too wide.
void put_left(std::span<char> field, std::string_view text) {
    if (text.size() > field.size()) return fill_asterisks(field);
    std::copy(text.begin(), text.end(), field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(text.size()), field.end(), ' ');
}

// Not a number, the infinities and the subnormal values, which have forms of their own.
void render_special_real(std::span<char> field, int decimals, float x) {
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

// Fields with at most this many decimals take the quick road of render_real_field.
constexpr int quick_decimals = 9;
constexpr double powers_of_ten[quick_decimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Rounded results below this are integers a double holds exactly.
constexpr double quick_limit = 1e15;

// Writes the decimal digits of v so that they end just before `end`; where they begin.
char* put_digits_before(char* end, std::uint64_t v) {
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

// Fw.d of a value already rounded to `scaled` units of 10^-d: the same text
// as the long road of render_real_field, built from its right end.
void put_scaled_real(std::span<char> field, int decimals, bool negative, std::uint64_t scaled) {
    const bool minus = negative && scaled != 0;  // a result of zero carries no sign
    char text[48];
    char* const end = text + sizeof text;
    char* begin = end;
    for (int k = 0; k < decimals; ++k) {
        *--begin = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    *--begin = '.';
    if (scaled != 0) {
        begin = put_digits_before(begin, scaled);
    } else {
        // No integer digits: a 0 before the point only when the field has a column to spare.
        const std::size_t core = static_cast<std::size_t>(end - begin) + (minus ? 1 : 0);
        if (core < field.size()) *--begin = '0';
    }
    if (minus) *--begin = '-';
    put_right(field, {begin, static_cast<std::size_t>(end - begin)});
}

}  // namespace

void render_real_field(std::span<char> field, int decimals, float x) {
    if (!std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL) return render_special_real(field, decimals, x);

    // The quick road, for the usual fields and values. The float's exact value
    // times 10^d is exact in a double (24 significant bits times 5^d, d <= 9,
    // stays within 53), so rounding that product to an integer rounds the exact
    // value to d decimals, just as std::to_chars does below; it is hand-written
    // because std::to_chars costs several times more.
    if (decimals >= 0 && decimals <= quick_decimals) {
        const double rounded = std::nearbyint(static_cast<double>(x) * powers_of_ten[decimals]);
        const double magnitude = std::fabs(rounded);
        if (magnitude < quick_limit)
            return put_scaled_real(field, decimals, std::signbit(x), static_cast<std::uint64_t>(magnitude));
    }

    // std::to_chars rounds the exact binary value of the float to `decimals` places,
    // which is the rounding this field needs. The largest float has 39 integer
    // digits, which leaves room for over a hundred decimals.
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

void render_int_field(std::span<char> field, std::int32_t v) {
    char text[16];
    char* const end = text + sizeof text;
    // The magnitude in unsigned arithmetic, so that -2147483648 has one too.
    const std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    char* begin = put_digits_before(end, magnitude);
    if (v < 0) *--begin = '-';
    put_right(field, {begin, static_cast<std::size_t>(end - begin)});
}

void render_char_field(std::span<char> field, std::string_view item) {
    if (item.size() > field.size()) item = item.substr(0, field.size());
    put_right(field, item);
}
