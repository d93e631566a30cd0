// Eight characters handled as one 64-bit word, as the quick paths of reading
// and writing handle them, and the byte order the whole program relies on.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The program runs on little-endian machines only, as every system it is
// built for is: a word loaded from memory holds the character at the lowest
// address in its lowest byte. Code that looks at characters through words
// relies on this and nowhere else checks it.
static_assert(std::endian::native == std::endian::little,
              "words hold the character at the lowest address in their lowest byte");

/// Every byte of a word set to `byte`.
constexpr std::uint64_t in_every_byte(std::uint8_t byte) { return 0x0101010101010101u * byte; }

/// Eight blanks as one word.
inline constexpr std::uint64_t eight_blanks = in_every_byte(' ');

/// The eight characters from `p` on as one word.
inline std::uint64_t load_word(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

/// Stores the eight characters of `word` from `p` on.
inline void store_word(char* p, std::uint64_t word) { std::memcpy(p, &word, 8); }

/// The character in byte `k` (0 to 7) of a word: the one `k` places after the first.
inline char byte_of(std::uint64_t word, unsigned k) { return static_cast<char>(word >> (8 * k)); }

/// The place (0 to 7) of the first character of a word whose byte is not
/// zero; 8 for a word of zero bytes only.
inline unsigned first_nonzero_byte(std::uint64_t word) { return static_cast<unsigned>(std::countr_zero(word)) / 8; }
