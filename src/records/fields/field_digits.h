// The pieces every field writer builds a field from: blanks stored a word at
// a time, the digits of a number four at a time, and powers of ten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "records/words/character_words.h"

/// Adding and taking away 2^52 rounds a non-negative double below 2^52 to an
/// integer, to nearest with halfway cases to even (the default rounding
/// mode), as std::nearbyint would without a library call.
inline constexpr double two_to_52 = 4503599627370496.0;

/// Fills a field of at least one column with blanks: word stores, the last of
/// which may overlap the one before it. Fields are narrow, and a call to
/// memset would cost more than the stores; always inlined, with no call in it,
/// it also leaves the field writers with no registers to save.
[[gnu::always_inline]] inline void blank_field(char* first, std::size_t width) {
    constexpr std::uint32_t four_blanks = 0x20202020u;
    if (width >= 8) {
        for (std::size_t k = 0; k + 8 < width; k += 8) store_word(first + k, eight_blanks);
        store_word(first + width - 8, eight_blanks);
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

/// The four characters of each number from 0 to 9999, right-justified with
/// blanks in front: "   7", "  42", "9999". A group of four digits inside a
/// number keeps its leading zeros instead: setting bit 4 (0x10) of every
/// character of a block turns its blanks into '0's and leaves its digits,
/// which have that bit already, as they are.
/// The four characters of one number.
struct DigitBlock {
    char characters[4];
};
/// The blocks of every number from 0 to 9999.
struct DigitBlocks {
    DigitBlock of[10000] = {};
};
/// The table of blocks, made at compile time.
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
/// The blocks, and the bits that turn a block's blanks into zeros.
inline constexpr DigitBlocks digit_blocks = make_digit_blocks();
inline constexpr std::uint32_t blanks_to_zeros = 0x10101010u;

/// 10^0 to 10^19, every power of ten a 64-bit unsigned integer holds.
struct PowersOfTen {
    std::uint64_t of[20] = {};
};
/// The table of powers, made at compile time.
constexpr PowersOfTen make_powers_of_ten() {
    PowersOfTen powers;
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers.of) {
        power = p;
        p *= 10;  // wraps after the last one, which is never used
    }
    return powers;
}
inline constexpr PowersOfTen powers_of_ten = make_powers_of_ten();

/// Writes the decimal digits of v right-justified into the blank columns
/// from `first` up to `end`, four at a time from the table of blocks (a
/// quarter as many divisions as one at a time, and one store for each four);
/// the caller has made sure they fit. The first group of digits goes in with
/// its blanks when the columns have room for all four characters, and
/// otherwise its digits alone; a caller whose columns always have that room
/// says so with `always_room`, which saves the test. Always inlined into the
/// field writers, for the same reason as blank_field.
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
