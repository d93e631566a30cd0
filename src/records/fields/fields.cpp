#include "records/fields.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The rare roads of the field writers are kept out of line (noinline) and
// taken as their last step, so that the usual roads need no registers saved.
[[gnu::noinline]] void fill_asterisks(std::span<char> field) { std::fill(field.begin(), field.end(), '*'); }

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

// Fills a field of at least one column with blanks: word stores, the last of
// which may overlap the one before it. Fields are narrow, and a call to
// memset would cost more than the stores; always inlined, with no call in it,
// it also leaves the field writers with no registers to save.
[[gnu::always_inline]] inline void blank_field(char* first, std::size_t width) {
    constexpr std::uint64_t eight_blanks = 0x2020202020202020u;
    constexpr std::uint32_t four_blanks = 0x20202020u;
    if (width >= 8) {
        for (std::size_t k = 0; k + 8 < width; k += 8) std::memcpy(first + k, &eight_blanks, 8);
        std::memcpy(first + width - 8, &eight_blanks, 8);
    } else if (width >= 4) {
        std::memcpy(first, &four_blanks, 4);
        std::memcpy(first + width - 4, &four_blanks, 4);
    } else {
        // One to three columns: these three stores reach each of them.
        first[0] = ' ';
        first[width / 2] = ' ';
        first[width - 1] = ' ';
    }
}

// The four characters of each number from 0 to 9999, right-justified with
// blanks in front: "   7", "  42", "9999". A group of four digits inside a
// number keeps its leading zeros instead: setting bit 4 (0x10) of every
// character of a block turns its blanks into '0's and leaves its digits,
// which have that bit already, as they are.
struct DigitBlock {
    char characters[4];
};
struct DigitBlocks {
    DigitBlock of[10000] = {};
};
constexpr DigitBlocks make_digit_blocks() {
    DigitBlocks blocks;
    for (int k = 0; k < 10000; ++k) {
        char* const characters = blocks.of[k].characters;
        int rest = k;
        for (int column = 3; column >= 0; --column, rest /= 10)
            characters[column] = column == 3 || rest != 0 ? static_cast<char>('0' + rest % 10) : ' ';
    }
    return blocks;
}
constexpr DigitBlocks digit_blocks = make_digit_blocks();
constexpr std::uint32_t blanks_to_zeros = 0x10101010u;

// 10^0 to 10^19, every power of ten a 64-bit unsigned integer holds.
struct PowersOfTen {
    std::uint64_t of[20] = {};
};
constexpr PowersOfTen make_powers_of_ten() {
    PowersOfTen powers;
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers.of) {
        power = p;
        p *= 10;  // wraps after the last one, which is never used
    }
    return powers;
}
constexpr PowersOfTen powers_of_ten = make_powers_of_ten();

// Writes the decimal digits of v right-justified into the blank columns
// from `first` up to `end`, four at a time from the table of blocks (a
// quarter as many divisions as one at a time, and one store for each four);
// the caller has made sure they fit. The first group of digits goes in with
// its blanks when the columns have room for all four characters, and
// otherwise its digits alone; a caller whose columns always have that room
// says so with `always_room`, which saves the test. Always inlined into the
// two field writers, for the same reason as blank_field.
template <typename Unsigned>
[[gnu::always_inline]] inline void put_digits(char* first, char* end, Unsigned v, bool always_room = false) {
    while (v >= 10000) {
        const Unsigned rest = v / 10000;
        std::uint32_t group;
        std::memcpy(&group, digit_blocks.of[v - rest * 10000].characters, 4);
        group |= blanks_to_zeros;
        end -= 4;
        std::memcpy(end, &group, 4);
        v = rest;
    }
    const char* const block = digit_blocks.of[v].characters;
    if (always_room || end - first >= 4) {
        std::memcpy(end - 4, block, 4);
    } else {
        for (std::ptrdiff_t k = 1; k <= end - first; ++k) end[-k] = block[4 - k];
    }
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

// Fw.d of a finite value the integer road does not take: more than
// integer_road_decimals decimals, or a magnitude of 10^15 units of the last
// decimal and more. std::to_chars rounds the exact binary value of the float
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

// Fields with at most this many decimals take the integer road of render_real_field.
constexpr int integer_road_decimals = 9;
constexpr double double_powers_of_ten[integer_road_decimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                                    1e5, 1e6, 1e7, 1e8, 1e9};
// Rounded results below this are integers a double holds exactly.
constexpr double integer_road_limit = 1e15;
constexpr double two_to_52 = 4503599627370496.0;

}  // namespace

// Fw.d of any value in any field.
[[gnu::noinline]] void render_real_in_general(std::span<char> field, int decimals, float x) {
    // The exponent bits tell the infinities and NaN (all ones) and the
    // subnormal values (all zeros, with a fraction) in two comparisons.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t exponent_bits = bits & 0x7f800000u;
    if (exponent_bits == 0x7f800000u || (exponent_bits == 0 && (bits & 0x007fffffu) != 0))
        return render_special_real(field, decimals, x);

    // The integer road, for the usual fields and values: the field's digits
    // are those of one integer, the value in units of 10^-d, rounded. The
    // float's exact value times 10^d is exact in a double (24 significant bits
    // times 5^d, d <= 9, stays within 53 bits; the factor 2^d moves only the
    // exponent, which stays far from either end of the double range), so
    // rounding that product to an integer rounds the exact value to d
    // decimals, as std::to_chars does, halfway cases to even in both.
    // Adding and taking away 2^52 rounds a double below 2^52 to an integer,
    // to nearest with halfway cases to even (the default rounding mode), as
    // std::nearbyint would without a library call. The road is checked
    // against std::to_chars for every float in F7.0 (bench/sweep.cpp).
    // Other values take std::to_chars itself, a call at the very end, so that
    // this road has no registers to save.
    if (decimals < 0 || decimals > integer_road_decimals) return render_real_by_to_chars(field, decimals, x);
    const double magnitude = std::fabs(static_cast<double>(x) * double_powers_of_ten[decimals]);
    if (!(magnitude < integer_road_limit)) return render_real_by_to_chars(field, decimals, x);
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

// Iw of any value in any width: asterisks when it does not fit, else the
// digits right-justified after blanks, with a minus sign before them for a
// negative value. Hand-written rather than std::to_chars and a copy: whether
// the value fits is known before a digit is written, so the field is blanked
// once and the digits go straight into it from its right end.
[[gnu::noinline]] void render_int_in_general(std::span<char> field, std::int32_t v) {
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

namespace {

// Iw by the short road, for the usual field, which holds a count in every
// layout of the program: 8 to 16 columns and a value from 0 to 10^8 - 1.
// Such a value always fits, so none of the checks of the general road is
// needed, and two word stores blank any width of the range. False, with the
// field untouched, for any other field or value. Always inlined, so that a
// record of counts renders each usual field without a call.
[[gnu::always_inline]] inline bool render_int_quickly(std::span<char> field, std::int32_t v) {
    constexpr std::uint64_t eight_blanks = 0x2020202020202020u;
    const std::size_t width = field.size();
    if (width - 8 > 8 || static_cast<std::uint32_t>(v) >= 100000000u) return false;
    char* const first = field.data();
    std::memcpy(first, &eight_blanks, 8);
    std::memcpy(first + width - 8, &eight_blanks, 8);
    // At most eight digits in eight columns or more: the first group always has room.
    put_digits(first, first + width, static_cast<std::uint32_t>(v), true);
    return true;
}

// Fw.d by the short road, for the usual field, which holds an intensity of
// the .rit file: no decimals, 2 to 16 columns, and a value of 0, or from the
// smallest normal float up to below 10^7. The value rounds to its whole
// units as on the general road (the same sum with 2^52, exact here), and
// has no sign; only whether those units fit is left to check. False, with
// the field untouched, for any other field or value. Always inlined, so
// that a record of intensities renders each usual field without a call.
[[gnu::always_inline]] inline bool render_real_quickly(std::span<char> field, int decimals, float x) {
    // The value's bits tell a zero of either sign, and a positive normal value
    // below 10^7 (one range of bit patterns), in two integer comparisons.
    constexpr std::uint32_t smallest_normal = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::min());
    constexpr std::uint32_t ten_to_7 = std::bit_cast<std::uint32_t>(1e7f);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const std::size_t width = field.size();
    if (decimals != 0 || width - 2 > 14 || ((bits << 1) != 0 && bits - smallest_normal >= ten_to_7 - smallest_normal))
        return false;
    const auto whole = static_cast<std::uint32_t>((static_cast<double>(x) + two_to_52) - two_to_52);
    if (whole >= powers_of_ten.of[width - 1]) {
        fill_asterisks(field);
        return true;
    }
    char* const first = field.data();
    blank_field(first, width);
    first[width - 1] = '.';
    if (whole != 0) put_digits(first, first + width - 1, whole);
    else first[width - 2] = '0';
    return true;
}

}  // namespace

void render_real_field(std::span<char> field, int decimals, float x) {
    if (!render_real_quickly(field, decimals, x)) render_real_in_general(field, decimals, x);
}

void render_int_field(std::span<char> field, std::int32_t v) {
    if (!render_int_quickly(field, v)) render_int_in_general(field, v);
}

namespace {

// The fields of a record from the first one the short road does not take on.
[[gnu::noinline]] void render_real_fields_in_general(char* record, std::span<const FieldPlace> fields,
                                                     const float* values) {
    for (const FieldPlace& field : fields) render_real_field({record + field.column, field.width}, field.decimals, *values++);
}

[[gnu::noinline]] void render_int_fields_in_general(char* record, std::span<const FieldPlace> fields,
                                                    const std::int32_t* values) {
    for (const FieldPlace& field : fields) render_int_field({record + field.column, field.width}, *values++);
}

}  // namespace

// A record's fields by the short road, until one it does not take: that
// field and the rest go to the general loop, as the last step. The loop thus
// makes no call of its own and has no registers to save.
void render_real_fields(char* record, std::span<const FieldPlace> fields, const float* values) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const FieldPlace& field = fields[k];
        if (!render_real_quickly({record + field.column, field.width}, field.decimals, values[k]))
            return render_real_fields_in_general(record, fields.subspan(k), values + k);
    }
}

void render_int_fields(char* record, std::span<const FieldPlace> fields, const std::int32_t* values) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const FieldPlace& field = fields[k];
        if (!render_int_quickly({record + field.column, field.width}, values[k]))
            return render_int_fields_in_general(record, fields.subspan(k), values + k);
    }
}

void render_char_field(std::span<char> field, std::string_view item) {
    if (item.size() > field.size()) item = item.substr(0, field.size());
    put_right(field, item);
}
