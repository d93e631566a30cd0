// The quick path from a number token to a float: the tokens whose value one
// float operation rounds exactly, which are nearly all that data files hold.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/numbers/number_characters.h"
#include "records/numbers/number_token.h"
#include "records/words/character_words.h"

/// The largest significand the quick path takes: 2^24, the last integer up
/// to which every integer is a float.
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
/// rounds w x 10^q once, to nearest, which is the float the general path
/// gives (Clinger's observation).
inline bool try_exact_float(bool negative, std::uint32_t w, std::size_t digits, std::int64_t q, float& value) {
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

/// The quick path on a scanned token: true, with its float, when the token
/// is in real form, is no repeat count and has at most 19 digits whose value
/// is at most 2^24, and try_exact_float takes it; false, with `value`
/// untouched, for any other token, which the general path then takes.
inline bool try_quick_value(const NumberToken& token, float& value) {
    if (token.status != 0 || !token.real_form || token.before_asterisk) return false;
    const std::size_t digits = token.whole_digits.size() + token.fraction_digits.size();
    if (digits > 19 || token.significand > largest_exact_significand) return false;
    return try_exact_float(token.negative, static_cast<std::uint32_t>(token.significand), digits,
                           token.exponent - static_cast<std::int64_t>(token.fraction_digits.size()), value);
}

namespace detail {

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

/// The quick path on eight characters as one word. `word` holds the
/// characters from the first after the sign on: eight of them, or seven and
/// a zero byte after a sign, blanks standing in for any beyond the end of
/// the line. A token of one to seven digits, with or without a point among
/// or after them, that ends within the word at a character that ends a value
/// (not an asterisk): true, with the number of characters it takes in the
/// word and its value. False for any other token.
///
/// Such a token has at most seven digits, so w < 10^7 < 2^24, and at most
/// six after the point: w / 10^f with both exact floats, which the quick
/// path rounds with one division.
[[gnu::always_inline]] inline bool try_word_real(std::uint64_t word, bool negative, unsigned& length, float& value) {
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
    // the point is left out: the digits after it move down next to those
    // before it, below_point marking the bytes that stay, and the token ends
    // at the next character that is no digit.
    const unsigned first = first_nonzero_byte(stops);
    if (first == 8) return false;
    std::uint64_t digits = values;
    unsigned end = first, count = first, fraction = 0;
    if (byte_of(word, first) == '.') {
        const std::uint64_t after_point = stops & (stops - 1);  // the first mark cleared
        end = first_nonzero_byte(after_point);
        if (end == 8) return false;
        count = end - 1;
        fraction = end - first - 1;
        const std::uint64_t below_point = ((stops ^ after_point) >> 7) - 1;
        digits = (digits & below_point) | ((digits >> 8) & ~below_point);
    }
    if (count == 0 || !(number_characters::kind_of(byte_of(word, end)) & number_characters::value_end)) return false;
    const float x = static_cast<float>(digits_value(digits, count)) / exact_powers_of_ten[fraction];
    value = negative ? -x : x;
    length = end;
    return true;
}

}  // namespace detail

/// The quick path on the short token at `pos` of `line`, with the characters
/// looked at eight at a time: a token of at most seven digits, with or
/// without a sign and a point, that ends within its first eight characters
/// (nine with a sign) at a character that ends a value. Then its length, with
/// its value in `value`; otherwise 0, with `value` untouched. Near the end of
/// the line, the last eight characters of the line are read, and blanks stand
/// in for those beyond its end; a line of fewer than eight characters is
/// left to try_quick_real.
///
/// Defined here, and always inlined, so that a read uses it without a call:
/// it runs once for nearly every number read, and a call and its saved
/// registers would cost a good part of it.
[[gnu::always_inline]] inline std::size_t try_short_real(std::string_view line, std::size_t pos, float& value) {
    const char* const begin = line.data() + pos;
    const char* const end = line.data() + line.size();
    const std::size_t left = static_cast<std::size_t>(end - begin);
    // An unsigned token is tried first, since nearly all are; a sign is then
    // shifted out, which leaves a zero byte, no digit, at the top, and the
    // word tried once more on the characters after it.
    std::uint64_t word;
    if (left >= 8) {
        word = load_word(begin);
    } else if (left == 0 || line.size() < 8) {
        return 0;
    } else {
        const unsigned beyond = static_cast<unsigned>(8 - left);  // 1 to 7
        word = (load_word(end - 8) >> (8 * beyond)) | (eight_blanks << (8 * left));
    }
    unsigned length;
    if (detail::try_word_real(word, false, length, value)) {
        // The word takes one character at least; said here, the caller's
        // test for a token of none goes.
        if (length == 0) __builtin_unreachable();
        return length;
    }
    const bool negative = *begin == '-';
    if ((negative || *begin == '+') && detail::try_word_real(word >> 8, negative, length, value)) return length + 1;
    return 0;
}

/// The whole quick path on the token at `pos` of `line`: try_short_real, and
/// for a token it leaves, one scan and try_quick_value. The token's length,
/// with its value in `value`, when the quick path takes it; 0, with `value`
/// untouched, for any other token, which the general path then takes.
std::size_t try_quick_real(std::string_view line, std::size_t pos, float& value);
