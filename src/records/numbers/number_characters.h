// The characters number tokens are made of, sorted by kind.
#pragma once

#include <cstdint>

namespace number_characters {

/// The kinds of characters, as bits: a character that ends a token may be two.
enum CharKind : std::uint8_t {
    digit_char = 1,
    sign_char = 2,
    point_char = 4,
    letter_char = 8,  // an exponent letter
    end_char = 16,    // ends a token
    value_end = 32,   // ends a token that is a value, not a repeat count: an end_char other than '*'
};

/// The kind of each of the 256 characters.
struct CharKinds {
    std::uint8_t of[256] = {};
};

/// The table of kinds, made at compile time.
constexpr CharKinds make_char_kinds() {
    CharKinds kinds;
    for (char c = '0'; c <= '9'; ++c) kinds.of[static_cast<unsigned char>(c)] = digit_char;
    for (char c : {'+', '-'}) kinds.of[static_cast<unsigned char>(c)] = sign_char;
    kinds.of[static_cast<unsigned char>('.')] = point_char;
    for (char c : {'E', 'e', 'D', 'd', 'Q', 'q'}) kinds.of[static_cast<unsigned char>(c)] = letter_char;
    for (char c : {' ', '\t', ',', '/', ')'}) kinds.of[static_cast<unsigned char>(c)] = end_char | value_end;
    kinds.of[static_cast<unsigned char>('*')] = end_char;
    return kinds;
}

/// The kind of every character, looked up in one step.
inline constexpr CharKinds char_kinds = make_char_kinds();

/// The kind of a character, and whether it is a digit, a sign or an exponent letter.
inline std::uint8_t kind_of(char c) { return char_kinds.of[static_cast<unsigned char>(c)]; }
inline bool is_digit(char c) { return kind_of(c) == digit_char; }
inline bool is_sign(char c) { return kind_of(c) == sign_char; }
inline bool is_exponent_letter(char c) { return kind_of(c) == letter_char; }

}  // namespace number_characters
