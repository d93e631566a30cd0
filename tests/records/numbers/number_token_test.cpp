#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "records/numbers/general_path.h"
#include "records/numbers/number_token.h"
#include "records/numbers/quick_path.h"

namespace {

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

}  // namespace

// The quick path either takes a token, with the float of the general path,
// or leaves it, both on the line and on the token's scan; scan_number_token
// measures and checks every token as check_number_token does. Tokens of
// every real form, at and beyond the quick path's limits, and tokens in no
// real form. Each token stands alone, at the end of a longer line and before
// blanks, so that a token short enough for try_short_real is read both from
// eight characters of the line and from the line's last eight with blanks
// standing in beyond its end.
TEST(NumberToken, QuickPathTakesOnlyWhatItConvertsExactly) {
    struct Case {
        std::string token;
        bool quick;
    };
    const Case cases[] = {
        // Plain forms, signs, points.
        {"205.3", true}, {"-205.3", true}, {"+7", true}, {"0.5", true}, {".5", true}, {"5.", true},
        {"-0", true}, {"-0.0", true}, {"-.", true}, {"-", true}, {"+", true}, {".", true},
        {"000000000000000000007", false},  // 21 digits: the general path
        {"0.0000000001", true}, {"0.00000000001", false}, {"16777216", true}, {"16777217", false},
        {"1677721.6", true}, {"1677721.7", false}, {"9999999999999999999", false},
        // At the edges of try_short_real: seven digits, eight, a point in the eighth column.
        {"9999999", true}, {"-9999999", true}, {"1234567.", true}, {".1234567", true}, {"123.4567", true},
        {"12345678", true}, {"0.000001", true}, {"-.000001", true},
        // Exponents: a letter, a letter and a sign, a sign alone, no digits.
        {"1e10", true}, {"1e11", false}, {"1E-10", true}, {"1e-11", false}, {"1d2", true}, {"1D+2", true},
        {"1q-2", true}, {"1Q2", true}, {"1.5-3", true}, {"2+3", true}, {"5-", true}, {"1E", true}, {"1e+", true},
        {"-.5e+1", true}, {"+e5", true}, {".e5", true}, {"--5", true}, {"+-5", true}, {"0e99999999999", true},
        {"-0e12", true}, {"1e99999999999", false}, {"123.456e-7", true}, {"123.456e-8", false}, {"16777216e10", true},
        // Tokens in no real form, which the quick path leaves to the check and the general path.
        {"1e5-3", false}, {"1e.5", false}, {"1.2.3", false}, {"e5", false}, {"1x", false}, {"1,5", true},
        {"", false}, {",", false}, {"T", false}, {".t", false}, {"'7'", false}, {"1\r2", false}, {"5-e3", false},
        {"12.5\xb0", false}, {"\xb0", false}, {"7\xff" "1", false},
    };
    const std::string blanks(8, ' ');
    for (const Case& c : cases) {
        for (const bool blanks_before : {false, true}) {
            for (const bool blanks_after : {false, true}) {
                const std::string line = (blanks_before ? blanks : "") + c.token + (blanks_after ? blanks : "");
                const std::size_t pos = blanks_before ? blanks.size() : 0;
                SCOPED_TRACE("'" + line + "'");
                float quick = 77.5f;
                const std::size_t length = try_quick_real(line, pos, quick);
                const NumberToken scan = scan_number_token(line, pos);
                float scan_value = 66.5f;
                const bool scan_quick = try_quick_value(scan, scan_value);
                const std::size_t token_length = std::min(c.token.find_first_of(" \t,/*)"), c.token.size());
                EXPECT_EQ(length != 0, c.quick);
                EXPECT_EQ(scan_quick, c.quick);
                EXPECT_EQ(scan.length, token_length);
                EXPECT_EQ(scan.status, check_number_token(c.token.substr(0, token_length)));
                if (!c.quick) {
                    EXPECT_EQ(bits(quick), bits(77.5f)) << "a token the quick path leaves keeps the value";
                    EXPECT_EQ(bits(scan_value), bits(66.5f));
                    continue;
                }
                EXPECT_EQ(length, token_length);
                float slow = 0.0f;
                ASSERT_EQ(round_real_token(c.token.substr(0, token_length), slow), 0);
                EXPECT_EQ(bits(quick), bits(slow)) << std::hexfloat << quick << " slow " << slow;
                EXPECT_EQ(bits(scan_value), bits(slow));
            }
        }
    }
}

// A token ends at a blank, a tab, a comma, a slash, an asterisk or a closing
// parenthesis, or at the end of the text. The quick path takes it as a value
// except before an asterisk, which makes it a repeat count.
TEST(NumberToken, TokenEndsAtTheFirstCharacterThatEndsATokenOrAtTheEnd) {
    struct Case {
        const char* text;
        std::size_t length;
        bool repeat_count;
    };
    const Case cases[] = {{"12.5 7", 4, false}, {"12.5\t7", 4, false}, {"12.5,7", 4, false}, {"12.5/", 4, false},
                          {"12.5)", 4, false},  {"12.5", 4, false},    {"12.5*3", 4, true},  {"125*3", 3, true},
                          {"1.25e1*3", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float value = 0.0f;
        EXPECT_EQ(try_quick_real(c.text, 0, value), c.repeat_count ? 0u : c.length);
        if (!c.repeat_count) {
            EXPECT_EQ(value, 12.5f);
        }
        const NumberToken scan = scan_number_token(c.text, 0);
        EXPECT_EQ(scan.length, c.length);
        EXPECT_EQ(try_quick_value(scan, value), !c.repeat_count);
    }
}
