#include "records/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

void fill_asterisks(std::span<char> field) { std::fill(field.begin(), field.end(), '*'); }

// Right-justifies `text` in the field, or fills it with asterisks when it is too wide.
void put_right(std::span<char> field, std::string_view text) {
    if (text.size() > field.size()) return fill_asterisks(field);
    const std::size_t blanks = field.size() - text.size();
    std::fill_n(field.begin(), blanks, ' ');
    std::copy(text.begin(), text.end(), field.begin() + static_cast<std::ptrdiff_t>(blanks));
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

}  // namespace

void render_real_field(std::span<char> field, int decimals, float x) {
    if (!std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL) return render_special_real(field, decimals, x);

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
    const auto result = std::to_chars(text, text + sizeof text, v);
    put_right(field, {text, static_cast<std::size_t>(result.ptr - text)});
}

void render_char_field(std::span<char> field, std::string_view item) {
    if (item.size() > field.size()) item = item.substr(0, field.size());
    put_right(field, item);
}
