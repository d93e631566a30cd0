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

// Fills the field with blanks. Fields are narrow: a few word stores, which may
// overlap, cost less than a call to memset.
void blank_field(std::span<char> field) {
    char* const first = field.data();
    const std::size_t width = field.size();
    constexpr std::uint64_t eight_blanks = 0x2020202020202020u;
    constexpr std::uint32_t four_blanks = 0x20202020u;
    if (width > 16) {
        std::memset(first, ' ', width);
    } else if (width >= 8) {
        std::memcpy(first, &eight_blanks, 8);
        std::memcpy(first + width - 8, &eight_blanks, 8);
    } else if (width >= 4) {
        std::memcpy(first, &four_blanks, 4);
        std::memcpy(first + width - 4, &four_blanks, 4);
    } else {
        for (std::size_t k = 0; k < width; ++k) first[k] = ' ';
    }
}

// Writes a text into a field from its right end towards its start, with
// blanks to the left of it; a text that does not fit leaves the field full of
// asterisks.
struct RightToLeft {
    std::span<char> field;
    char* next;  // one past the place of the next character

    explicit RightToLeft(std::span<char> f) : field(f), next(f.data() + f.size()) { blank_field(f); }
    bool room() const { return next != field.data(); }
    // False, with the field full of asterisks, when there is no room left.
    bool put(char c) {
        if (!room()) {
            fill_asterisks(field);
            return false;
        }
        *--next = c;
        return true;
    }
    // The decimal digits of v, two at a time: half as many divisions.
    template <typename Unsigned>
    bool put_digits(Unsigned v) {
        while (v >= 100) {
            const std::size_t pair = 2 * static_cast<std::size_t>(v % 100);
            v /= 100;
            if (!put(digit_pairs[pair + 1]) || !put(digit_pairs[pair])) return false;
        }
        if (v >= 10) return put(digit_pairs[2 * v + 1]) && put(digit_pairs[2 * v]);
        return put(static_cast<char>('0' + v));
    }

    static constexpr char digit_pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
};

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
constexpr double two_to_52 = 4503599627370496.0;

// Fw.d of a value already rounded to `scaled` units of 10^-d: the same text
// as the long road of render_real_field, written from the field's right end.
void put_scaled_real(std::span<char> field, int decimals, bool negative, std::uint64_t scaled) {
    const bool minus = negative && scaled != 0;  // a result of zero carries no sign
    RightToLeft out(field);
    for (int k = 0; k < decimals; ++k) {
        if (!out.put(static_cast<char>('0' + scaled % 10))) return;
        scaled /= 10;
    }
    if (!out.put('.')) return;
    if (scaled != 0) {
        if (!out.put_digits(scaled)) return;
    } else if (static_cast<std::size_t>(out.next - field.data()) > (minus ? 1u : 0u)) {
        // No integer digits: a 0 before the point only when the field has a column to spare.
        out.put('0');
    }
    if (minus) out.put('-');
}

}  // namespace

void render_real_field(std::span<char> field, int decimals, float x) {
    if (!std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL) return render_special_real(field, decimals, x);

    // The quick road, for the usual fields and values. The float's exact value
    // times 10^d is exact in a double (24 significant bits times 5^d, d <= 9,
    // stays within 53), so rounding that product to an integer rounds the exact
    // value to d decimals, as std::to_chars does below (halfway cases to even
    // in both); it is hand-written because std::to_chars costs several times more.
    if (decimals >= 0 && decimals <= quick_decimals) {
        const double magnitude = std::fabs(static_cast<double>(x) * powers_of_ten[decimals]);
        if (magnitude < quick_limit) {
            // Adding and taking away 2^52 rounds a smaller magnitude to an
            // integer, to nearest (halfway to even), like std::nearbyint but
            // without a library call.
            const double rounded = (magnitude + two_to_52) - two_to_52;
            return put_scaled_real(field, decimals, std::signbit(x), static_cast<std::uint64_t>(rounded));
        }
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

// Hand-written rather than std::to_chars and a copy: the digits go straight
// into the field from its right end, which is most of the cost of a count record.
void render_int_field(std::span<char> field, std::int32_t v) {
    // The magnitude in unsigned arithmetic, so that -2147483648 has one too.
    const std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    RightToLeft out(field);
    if (out.put_digits(magnitude) && v < 0) out.put('-');
}

void render_char_field(std::span<char> field, std::string_view item) {
    if (item.size() > field.size()) item = item.substr(0, field.size());
    put_right(field, item);
}
