// The quick path for decimal tokens gives, bit for bit, what std::from_chars
// gives, and leaves every token it cannot round exactly to it.
#include "input/scans/quick_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "input/scans/number_text.h"
#include "input/scans/text_lines.h"

namespace {

// std::from_chars on the whole token, with one leading plus dropped as the
// readers drop it: true with its value when it reads all of it.
template <typename Number>
bool general_value(std::string_view token, Number& value) {
    if (token.starts_with('+')) token.remove_prefix(1);
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size();
}

template <typename Number>
auto bits(Number x) {
    if constexpr (sizeof(Number) == 8) return std::bit_cast<std::uint64_t>(x);
    else return std::bit_cast<std::uint32_t>(x);
}

// When the quick path takes the token, from_chars reads it too, to the same bits.
template <typename Number>
bool quick_agrees(std::string_view token, bool& taken) {
    Number quick = 0, general = 0;
    taken = read_quick_decimal(token, quick);
    if (!taken) return true;
    return general_value(token, general) && bits(quick) == bits(general);
}

TEST(QuickDecimal, TrickyTokensGiveWhatFromCharsGives) {
    const struct {
        const char* token;
        bool double_quick, float_quick;  // whether the quick path takes it
    } cases[] = {
        // Plain, signed, zeros.
        {"5.0000", true, true},
        {"2.732", true, true},
        {"-0", true, true},
        {"-0.000", true, true},
        {"+0", true, true},
        {"+12.5", true, true},
        {"00001.5000", true, true},
        {".5", true, true},
        {"5.", true, true},
        {"-.25", true, true},
        {"0.1", true, true},
        {"0.3", true, true},
        {"16777216", true, true},    // 2^24: the last float significand taken
        {"16777217", true, false},   // 2^24 + 1: halfway between two floats
        {"1677721.7", true, false},  // the same digits with a point
        {"9007199254740992", true, false},
        {"9007199254740993", false, false},  // 2^53 + 1: halfway between two doubles
        {"0.30000000000000004", false, false},
        {"1234567890123456789", false, false},   // 19 digits, beyond 2^53
        {"12345678901234567890", false, false},  // 20 digits
        {"0.000000000000000000001", false, false},
        {"1.00000005960464477539062", false, false},  // just below 1 + 2^-24, halfway for a float
        // Exponents.
        {"1e5", true, true},
        {"1E5", true, true},
        {"1.5e+3", true, true},
        {"2.5e-3", true, true},
        {"5.e3", true, true},
        {".5e1", true, true},
        {"1e10", true, true},
        {"1e11", true, false},
        {"1e22", true, false},
        {"1e23", false, false},
        {"1e-22", true, false},
        {"1e-23", false, false},
        {"9007199254740992e22", true, false},
        {"12345678e-10", true, true},
        {"1e0004", true, true},
        {"1e00004", false, false},  // five exponent digits go to the general path
        {"3.4028235e38", false, false},
        {"1e-45", false, false},
        {"7.038531e-26", false, false},
        // No whole numbers: never taken.
        {"1e", false, false},
        {"1e+", false, false},
        {"1e-", false, false},
        {".", false, false},
        {"-", false, false},
        {"", false, false},
        {".e5", false, false},
        {"+-1", false, false},
        {"--1", false, false},
        {"1.2.3", false, false},
        {"1e5.", false, false},
        {"1,5", false, false},
        {"0x10", false, false},
        {"inf", false, false},
        {"nan", false, false},
        {"1d5", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        bool taken = false;
        EXPECT_TRUE(quick_agrees<double>(c.token, taken));
        EXPECT_EQ(taken, c.double_quick);
        EXPECT_TRUE(quick_agrees<float>(c.token, taken));
        EXPECT_EQ(taken, c.float_quick);
        // The readers, whichever path they take, give what from_chars gives.
        double d = 0.0, expected_d = 0.0;
        const bool read = read_double(c.token, d);
        EXPECT_EQ(read, general_value(c.token, expected_d) && std::isfinite(expected_d));
        if (read) {
            EXPECT_EQ(bits(d), bits(expected_d));
        }
        float f = 0.0f, expected_f = 0.0f;
        if (read_float(c.token, f) && general_value(c.token, expected_f)) {
            EXPECT_EQ(bits(f), bits(expected_f));
        }
    }
}

// Random short decimals, as instrument files write them, and some longer:
// wherever the quick path takes one, its value is from_chars' to the bit.
TEST(QuickDecimal, RandomDecimalsGiveWhatFromCharsGives) {
    std::mt19937_64 random(20261214);
    const auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    std::size_t taken_double = 0, taken_float = 0;
    constexpr int tokens = 400000;
    for (int k = 0; k < tokens; ++k) {
        std::string token;
        if (below(4) == 0) token += below(2) == 0 ? '-' : '+';
        const unsigned digits = 1 + (below(4) == 0 ? below(19) : below(9));
        const unsigned point = below(digits + 2);  // digits + 1: no point
        for (unsigned d = 0; d < digits; ++d) {
            if (d == point) token += '.';
            token += static_cast<char>('0' + below(10));
        }
        if (point == digits) token += '.';
        if (below(5) == 0) token += "e" + std::to_string(static_cast<int>(below(51)) - 25);
        bool taken = false;
        ASSERT_TRUE(quick_agrees<double>(token, taken)) << token;
        taken_double += taken;
        ASSERT_TRUE(quick_agrees<float>(token, taken)) << token;
        taken_float += taken;
    }
    // The sweep reaches the quick path for most tokens, not only the general one.
    EXPECT_GT(taken_double, tokens / 2);
    EXPECT_GT(taken_float, tokens / 4);
}

}  // namespace
