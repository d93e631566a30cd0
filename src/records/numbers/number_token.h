// Number tokens of free-format input: measured, checked and, where the quick
// road is exact, converted for a real item.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "records/number_characters.h"
#include "records/number_quick_path.h"

/// Checks the characters of a number token: 0 when it may stand for a number,
/// else run-time error 59 (a character a number may not hold, a second decimal
/// point or exponent letter, an exponent letter first, or no character at all).
int check_number_token(std::string_view token);

/// What scan_number_token finds in a number token.
struct NumberScan {
    std::size_t length = 0;  // up to the first character that ends a token, or the end of the line
    int status = 0;          // as check_number_token
    bool quick = false;      // `value` is what convert_real_token gives for the token
    float value = 0.0f;
};

/// Measures and checks the number token at `pos` of `line`, and converts it
/// for a real item when scan_quick_real takes it.
NumberScan scan_number_token(std::string_view line, std::size_t pos);

namespace number_scan_parts {

/// Passes over decimal digits from `p` on, adding them to `w` (w x 10 + digit
/// each); returns the first character that is no digit, or `end`.
inline const char* take_digits(const char* p, const char* end, std::uint64_t& w) {
    std::uint64_t value = w;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit >= 10) break;
        value = value * 10 + digit;
    }
    w = value;
    return p;
}

/// Exponents beyond this magnitude put every value out of the quick road's
/// reach; counting on would only risk overflow.
inline constexpr int exponent_cap = 100000;

/// The exponent at `p` (not the end): an exponent letter that is not the
/// token's first character and an optional sign, or a sign alone, then
/// digits (none is an exponent of 0). Returns the character after it, with
/// the value in `exponent`; `p` itself when no exponent starts there.
inline const char* take_exponent(const char* begin, const char* p, const char* end, int& exponent) {
    const std::uint8_t kind = number_characters::kind_of(*p);
    bool negative = false;
    if (kind == number_characters::letter_char && p != begin) {
        ++p;
        if (p != end && number_characters::is_sign(*p)) negative = *p++ == '-';
    } else if (kind == number_characters::sign_char) {
        negative = *p++ == '-';
    } else {
        return p;
    }
    int value = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit >= 10) break;
        if (value < exponent_cap) value = value * 10 + static_cast<int>(digit);
    }
    exponent = negative ? -value : value;
    return p;
}

/// Every byte of a word set to `byte`.
constexpr std::uint64_t in_every_byte(std::uint8_t byte) { return 0x0101010101010101u * byte; }

/// The character in byte `k` (0 to 7) of a word read from memory: the
/// character at the lowest address is in the lowest byte.
inline char byte_of(std::uint64_t word, unsigned k) { return static_cast<char>(word >> (8 * k)); }

/// The value of the first `count` digits (1 to 8) of `digits`, a word whose
/// bytes each hold a digit's value, 0 to 9, the first digit in the lowest
/// byte. The digits move to the top bytes, so that the bytes below them stand
/// for leading zeros; then neighbouring bytes are joined into numbers of two
/// digits, those into numbers of four and those into one of eight: three
/// multiplications in place of eight.
inline std::uint32_t digits_value(std::uint64_t digits, unsigned count) {
    std::uint64_t v = digits << (8 * (8 - count));
    v = v * 10 + (v >> 8);  // every second byte: its digit and the next one's as one number
    v = ((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
         ((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >> 32;
    return static_cast<std::uint32_t>(v);
}

/// The word road of scan_quick_real. `word` holds the characters from the
/// first after the sign on: eight of them, or seven and a zero byte after a
/// sign, blanks standing in for any beyond the end of the line. A token of
/// one to seven digits, with or without a point among or after them, that
/// ends within the word at a character that ends a value (not an asterisk):
/// true, with the number of characters it takes in the word and its value.
/// False for any other token, which the character road then takes.
///
/// Such a token has at most seven digits, so w < 10^7 < 2^24, and at most
/// six after the point: w / 10^f with both exact floats, which the quick
/// road rounds with one division.
[[gnu::always_inline]] inline bool scan_short_real(std::uint64_t word, bool negative, unsigned& taken, float& value) {
    // Each byte XOR '0' is its digit's value for a digit, and more than 9 for
    // any other character; plus 0x76 that sets bit 7 from 10 on. The sum can
    // carry into the byte after a character of 0x8A or more, but such a
    // character is itself marked by its own bit 7, and only the bytes up to
    // the second mark are looked at: those before a mark are never touched,
    // and the first mark is looked past only when it is a point, which
    // carries nothing.
    const std::uint64_t values = word ^ in_every_byte('0');
    const std::uint64_t stops = ((values + in_every_byte(0x76)) | values) & in_every_byte(0x80);
    // The first character that is no digit (8: none); when it is a point,
    // the point is taken out: the digits after it move down next to those
    // before it, below_point marking the bytes that stay, and the token ends
    // at the next character that is no digit.
    const unsigned first = static_cast<unsigned>(std::countr_zero(stops)) / 8;
    if (first == 8) return false;
    std::uint64_t digits = values;
    unsigned end = first, count = first, fraction = 0;
    if (byte_of(word, first) == '.') {
        const std::uint64_t after_point = stops & (stops - 1);  // the first mark cleared
        end = static_cast<unsigned>(std::countr_zero(after_point)) / 8;
        if (end == 8) return false;
        count = end - 1;
        fraction = end - first - 1;
        const std::uint64_t below_point = ((stops ^ after_point) >> 7) - 1;
        digits = (digits & below_point) | ((digits >> 8) & ~below_point);
    }
    if (count == 0 || !(number_characters::kind_of(byte_of(word, end)) & number_characters::value_end)) return false;
    const float x = static_cast<float>(digits_value(digits, count)) / exact_powers_of_ten[fraction];
    value = negative ? -x : x;
    taken = end;
    return true;
}

}  // namespace number_scan_parts

/// The quick road of a real item, in one pass over the token at `pos` of
/// `line`: when it is in real form ([sign] digits [. digits] [exponent],
/// ending at a character that ends a value, which an asterisk does not, as
/// it makes the token a repeat count, or at the end of the line) and the
/// quick road takes its value exactly (at most 19 digits, their value at most
/// 2^24 and a power of ten from 10^-10 to 10^10, or a zero), its length, with
/// its value in `value`; 0, with `value` untouched, for any other token, which
/// scan_number_token and the slow road then take.
///
/// Tokens are mostly short, such as "205.0" or "10.002". One that ends within
/// its first eight characters takes the word road, scan_short_real,
/// which looks at those eight as one 64-bit word; near the end of the line,
/// the last eight characters of the line are read, and blanks stand in for
/// those beyond its end (a line of fewer than eight characters has no word
/// road). Any other token takes the character road, one character at a time.
///
/// Defined here, and always inlined, so that a read takes it without a call:
/// it runs once for nearly every number read, and a call and its saved
/// registers would cost a good part of it.
[[gnu::always_inline]] inline std::size_t scan_quick_real(std::string_view line, std::size_t pos, float& value) {
    using namespace number_scan_parts;
    using number_characters::kind_of;
    using number_characters::value_end;
    static_assert(std::endian::native == std::endian::little,
                  "the word road reads the first character into the lowest byte");
    const char* const begin = line.data() + pos;
    const char* const end = line.data() + line.size();
    const char* p = begin;
    // The word: the eight characters from the token's first on, or the last
    // eight of the line with blanks beyond its end. An unsigned token is
    // tried first, since nearly all are; a sign is then shifted out, which
    // leaves a zero byte, no digit, at the top, and the word road tried
    // once more on the characters after it.
    const std::size_t left = static_cast<std::size_t>(end - begin);
    std::uint64_t word;
    bool word_read = true;
    if (left >= 8) {
        std::memcpy(&word, begin, 8);
    } else if (left == 0) {
        return 0;
    } else if (line.size() >= 8) {
        const unsigned beyond = static_cast<unsigned>(8 - left);  // 1 to 7
        std::memcpy(&word, end - 8, 8);
        word = (word >> (8 * beyond)) | (in_every_byte(' ') << (8 * left));
    } else {
        word_read = false;
    }
    unsigned taken;
    if (word_read && scan_short_real(word, false, taken, value)) {
        // The word road takes one character at least; said here, the
        // caller's test for a token of none goes.
        if (taken == 0) __builtin_unreachable();
        return taken;
    }
    const bool negative = *p == '-';
    const bool sign = negative || *p == '+';
    if (sign && word_read && scan_short_real(word >> 8, negative, taken, value)) return taken + 1;
    p += sign;

    // The character road: the digits, gathered into w as one integer
    // whatever side of the point they stand on; up to 19 of them cannot
    // overflow it.
    std::uint64_t w = 0;
    const char* const digits_start = p;
    p = number_scan_parts::take_digits(p, end, w);
    std::ptrdiff_t digits = p - digits_start, fraction_digits = 0;
    if (p != end && *p == '.') {
        const char* const fraction_start = ++p;
        p = number_scan_parts::take_digits(p, end, w);
        fraction_digits = p - fraction_start;
        digits += fraction_digits;
    }
    int exponent = 0;
    if (p != end && !(kind_of(*p) & value_end)) {
        p = number_scan_parts::take_exponent(begin, p, end, exponent);
        if (p != end && !(kind_of(*p) & value_end)) return 0;
    }
    if (p == begin || digits > 19 || w > largest_exact_significand) return 0;
    if (!short_real_value(negative, static_cast<std::uint32_t>(w), static_cast<int>(digits),
                          exponent - static_cast<int>(fraction_digits), value))
        return 0;
    return static_cast<std::size_t>(p - begin);
}
