// Free-format values: each kind of token given to integer and real items,
// separators, null values and repeat counts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "records/formats/free_format_fixture.h"
#include "records/formats/free_format_read.h"
#include "run/unit_reads.h"

namespace {

// One input for a single integer item: the status read_free_format must return, and the value the
// item must hold afterwards. old_int means the read must leave the item as it was.
struct IntCase {
    std::string input;
    int status;
    std::int32_t value;
};

// Real forms are cut toward zero ("2.9" gives 2, "-2.7" gives -2, "1e2" gives 100). Logical forms
// give -1 for true and 0 for false. A null or a slash leaves old_int. Text after the one value
// wanted is not looked at ("1 abc"). Status 59 is a token in no form, and 64 a value beyond int32
// or a quoted string. -1 is input that ends before a value, an unclosed quote included.
TEST_F(FreeFormatRead, OneIntegerAnswer) {
    const IntCase cases[] = {
        {"3\n", 0, 3}, {" 3 \n", 0, 3}, {"3 7\n", 0, 3}, {"3,\n", 0, 3}, {"\t3\n", 0, 3},
        {"1 abc\n", 0, 1}, {"007\n", 0, 7}, {"+12\n", 0, 12},
        {"1.0\n", 0, 1}, {"2.9\n", 0, 2}, {"-0.5\n", 0, 0}, {"1e2\n", 0, 100}, {"-2.7\n", 0, -2},
        {"1.5-3\n", 0, 0}, {"1E\n", 0, 1}, {".\n", 0, 0}, {"-2147483648.9\n", 0, INT32_MIN},
        {"T\n", 0, -1}, {".false.\n", 0, 0}, {"true\n", 0, -1}, {".t\n", 0, -1},
        {"-2147483648\n", 0, INT32_MIN}, {"2147483647\n", 0, INT32_MAX}, {"+\n", 0, 0}, {"-\n", 0, 0},
        {"/\n", 0, old_int}, {",\n", 0, old_int}, {"  , 5\n", 0, old_int},
        {"\n\n   \n\t\n4\n", 0, 4},
        {"y\n", 59, old_int}, {"no\n", 59, old_int}, {"1x\n", 59, old_int}, {"1.2.3\n", 59, old_int},
        {"e5\n", 59, old_int}, {"1e2e3\n", 59, old_int}, {"(1,2)\n", 59, old_int}, {")\n", 59, old_int},
        {"1\r2\n", 59, old_int}, {"*5\n", 59, old_int},
        {"99999999999\n", 64, old_int}, {"2147483648\n", 64, old_int}, {"-2147483649\n", 64, old_int},
        {"5-\n", 64, old_int}, {"+-5\n", 64, old_int}, {"2+3\n", 64, old_int},
        {"1e10\n", 64, old_int}, {"-2147483649.0\n", 64, old_int}, {"1e400\n", 64, old_int},
        {"'7'\n", 64, old_int}, {"\"7\"\n", 64, old_int}, {"1.5*2\n", 64, old_int}, {"1e1*2\n", 64, old_int},
        {"", -1, old_int}, {"\n  \n", -1, old_int}, {"'open\n", -1, old_int},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.input);
        feed_unit(c.input);
        // Set to old_int on each pass, so that a read which stores nothing is told apart from one
        // that stores a value.
        std::int32_t v = old_int;
        const InItem items[] = {int_place(v)};
        EXPECT_EQ(read_free_format(test_unit, items, true), c.status);
        EXPECT_EQ(v, c.value);
    }
}

// A sign alone can start the exponent ("1.5-3" is 0.0015, "2+3" is 2000), and e, d and q all mark
// one. A letter or sign with no digits after it counts as exponent 0 ("1E", "5-"). Beyond FLT_MAX
// the result is 64 with old_real kept; far below the smallest float it is zero. A comma ends the
// token, so "1,5e" reads 1.
TEST_F(FreeFormatRead, OneRealAnswer) {
    const RealCase cases[] = {
        {"1.5\n", 0, 1.5f}, {"0.1\n", 0, 0.1f}, {"-.5e+1\n", 0, -5.0f}, {"5.\n", 0, 5.0f},
        {"1.5-3\n", 0, 0.0015f}, {"2+3\n", 0, 2000.0f}, {"1d2\n", 0, 100.0f}, {"1q2\n", 0, 100.0f},
        {"1D-2\n", 0, 0.01f}, {"1E\n", 0, 1.0f}, {"5-\n", 0, 5.0f}, {"7\n", 0, 7.0f},
        {".\n", 0, 0.0f}, {"+\n", 0, 0.0f}, {"-.\n", 0, 0.0f}, {"0e99999999999999999999\n", 0, 0.0f},
        {"t\n", 0, -1.0f}, {"F\n", 0, 0.0f}, {".TRUE.\n", 0, -1.0f},
        {"3.4028235e38\n", 0, FLT_MAX}, {"-3.4028235e38\n", 0, -FLT_MAX},
        {"1e-45\n", 0, 0x1p-149f}, {"1e-40\n", 0, 0x1.16c2p-133f}, {"1.1754942e-38\n", 0, 0x1.fffffcp-127f},
        {"1e-50\n", 0, 0.0f}, {"-1e-50\n", 0, -0.0f}, {"7e-46\n", 0, 0.0f},
        {"1e-99999999999999999999\n", 0, 0.0f}, {"-0\n", 0, -0.0f},
        {"1e39\n", 64, old_real}, {"-1e39\n", 64, old_real}, {"3.4028236e38\n", 64, old_real},
        {"1e99999999999999999999\n", 64, old_real}, {"1e5-3\n", 64, old_real}, {"1e.5\n", 64, old_real},
        {"'x'\n", 64, old_real},
        {"1.2.3\n", 59, old_real}, {"e5\n", 59, old_real}, {"1,5e\n", 0, 1.0f}, {"abc\n", 59, old_real},
    };
    expect_real_reads(cases);
}

// Decimal strings at or just beside the midpoint of two neighbouring floats:
// rounding first to double and then to float would land on the wrong side.
TEST_F(FreeFormatRead, RealIsRoundedOnceToTheNearestFloat) {
    // The float just above 1.0, so that the cases can name both neighbours of each midpoint.
    const float one_up = std::nextafter(1.0f, 2.0f);  // 1 + 2^-23
    // "1.00000005960464477539062500000001" lies within 1e-32 of the midpoint 1 + 2^-24. Rounding
    // it to double first lands exactly on that midpoint, which then ties to even, giving 1.0. One
    // rounding gives one_up. The FLT_MAX and half-denormal rows test the same thing at the top and
    // bottom of the range.
    const RealCase cases[] = {
        {"1.000000059604644775390625\n", 0, 1.0f},                  // 1 + 2^-24 exactly: ties to even
        {"1.00000005960464477539062500000001\n", 0, one_up},       // just above: up
        {"1.00000017881393432617187499999999\n", 0, one_up},       // just below 1 + 3*2^-24: down
        {"1.000000178813934326171875\n", 0, 1.0f + 0x1p-22f},       // exactly: ties to even
        {"340282356779733661637539395458142568448\n", 64, old_real},  // FLT_MAX + half a step: ties away
        {"3.4028235677973367e38\n", 64, old_real},
        {"3.4028235677973366e38\n", 0, FLT_MAX},
        {"7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46\n",
         0, 0.0f},                                                   // half the smallest denormal: ties to 0
        {"7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625001e-46\n",
         0, 0x1p-149f},
    };
    expect_real_reads(cases);
}

// Short tokens take a quick path (digits up to 2^24, a power of ten up to 1e10
// either way) and the others the general one; both must give the nearest float.
// The cases sit on either side of each limit, and halfway cases go to even.
TEST_F(FreeFormatRead, QuickAndGeneralRealConversionsAgree) {
    // 16777217 = 2^24 + 1 lies halfway between 2^24 and 2^24 + 2, and goes to the even 2^24.
    // 16777219 lies halfway between 2^24 + 2 and 2^24 + 4, and goes to 2^24 + 4. 1e10 = 2^10 *
    // 5^10, and 5^10 = 9765625 is below 2^24, so it is exact. 5^11 is not, so 1e11 takes the
    // general path. 8388608.5 rounds to 2^23, while 8388609.5 rounds up to 8388610.
    const RealCase cases[] = {
        {"16777216\n", 0, 0x1p+24f},         {"16777217\n", 0, 0x1p+24f},          // 2^24, then halfway
        {"16777218\n", 0, 0x1.000002p+24f},  {"16777219\n", 0, 0x1.000004p+24f},
        {"-16777217\n", 0, -0x1p+24f},
        {"1234567\n", 0, 0x1.2d687p+20f},    {"0.1234567\n", 0, 0x1.f9adbcp-4f},   // 7 digits
        {"12345678\n", 0, 0x1.78c29cp+23f},  {"1.2345678\n", 0, 0x1.3c0ca2p+0f},   // 8 digits
        {"0.12345678\n", 0, 0x1.f9add2p-4f}, {"1.6777217\n", 0, 0x1.ad7f2cp+0f},
        {"1677721.7\n", 0, 0x1.99999cp+20f}, {"3.14159265\n", 0, 0x1.921fb6p+1f},
        {"1e10\n", 0, 0x1.2a05f2p+33f},      {"1e11\n", 0, 0x1.74876ep+36f},       // the largest exact power, then one more
        {"1D10\n", 0, 0x1.2a05f2p+33f},      {"-3e10\n", 0, -0x1.bf08ecp+34f},
        {"16777216e10\n", 0, 0x1.2a05f2p+57f}, {"16777217e10\n", 0, 0x1.2a05f4p+57f},
        {"2.5e10\n", 0, 0x1.74876ep+34f},    {"4.5e+10\n", 0, 0x1.4f46bp+35f},
        {"1e-10\n", 0, 0x1.b7cdfep-34f},     {"1q-10\n", 0, 0x1.b7cdfep-34f},
        {"0.0000000001\n", 0, 0x1.b7cdfep-34f}, {"1e-11\n", 0, 0x1.5fd7fep-37f},
        {"0.00000000001\n", 0, 0x1.5fd7fep-37f}, {"123.456e-8\n", 0, 0x1.4b6652p-20f},
        {"1.2345678-3\n", 0, 0x1.43a272p-10f},
        {"8388608.5\n", 0, 0x1p+23f},        {"8388609.5\n", 0, 0x1.000004p+23f},  // halfway between floats
        {"9999999.5\n", 0, 0x1.312dp+23f},
        {"0.1\n", 0, 0x1.99999ap-4f},        {"0.10000000000000000000\n", 0, 0x1.99999ap-4f},
        {"-0.0\n", 0, -0.0f},                {"-0e12\n", 0, -0.0f},                  {"-.\n", 0, 0.0f},
        {"205.0,\n", 0, 205.0f},             {"205.0/\n", 0, 205.0f},                {"2*205.0\n", 0, 205.0f},
        {"205.0)\n", 0, 205.0f},             {"205.0x\n", 59, old_real},             {"2.0.5\n", 59, old_real},
    };
    expect_real_reads(cases);
}

// One input for three real items, with the values each must hold after the read.
struct ThreeRealCase {
    std::string input;
    int status;
    float a, b, c;
};

// Three reals in one read, as the weights are read; each starts at 10, 20, 30.
TEST_F(FreeFormatRead, SeveralValuesSeparatorsNullsAndRepeats) {
    // ",,5" keeps 10 and 20, since each null leaves its item alone. "5*2" repeats beyond the items
    // left and the surplus is dropped. "2*,,7" uses its three nulls on all three items, so 7 is
    // never read. A count of 0 or below acts as one ("0* 6 7" is a null, then 6 and 7). A slash
    // ends the read. On failure, items already stored keep their values and later ones stay. A
    // control-Z line ends the input, giving -1.
    const ThreeRealCase cases[] = {
        {"1 2 3\n", 0, 1, 2, 3}, {"1,2,3\n", 0, 1, 2, 3}, {"1 , 2\t,3\n", 0, 1, 2, 3}, {"1, 2, 3,\n", 0, 1, 2, 3},
        {"2\n3 4\n", 0, 2, 3, 4}, {"1\n\n  \n2\n3\n", 0, 1, 2, 3}, {"1 2 3 4\n", 0, 1, 2, 3},
        {",,5\n", 0, 10, 20, 5}, {"1,,3\n", 0, 1, 20, 3}, {"1, ,3\n", 0, 1, 20, 3}, {", 2 3\n", 0, 10, 2, 3},
        {"1\n,5\n", 0, 1, 20, 5}, {"1,\n,5\n", 0, 1, 20, 5},
        {"3*2\n", 0, 2, 2, 2}, {"5*2\n", 0, 2, 2, 2}, {"2*,7\n", 0, 10, 20, 7}, {"2* 7\n", 0, 10, 20, 7},
        {"2*\n7\n", 0, 10, 20, 7}, {"2*,,7\n", 0, 10, 20, 30}, {"1 2*T\n", 0, 1, -1, -1},
        {"0*5 6 7\n", 0, 5, 6, 7}, {"-3*5 6 7\n", 0, 5, 6, 7}, {"0* 6 7\n", 0, 10, 6, 7},
        {"1 /\n", 0, 1, 20, 30}, {"/ 1 2 3\n", 0, 10, 20, 30}, {"1,/\n", 0, 1, 20, 30}, {"2*/ 4\n", 0, 10, 20, 30},
        {"1 2 abc\n", 59, 1, 2, 30}, {"1 2*x\n", 59, 1, 20, 30}, {"1 2*)\n", 59, 1, 20, 30},
        {"1 2e99\n", 64, 1, 20, 30}, {"1 2*1e99\n", 64, 1, 20, 30}, {"1 'a''b' 3\n", 64, 1, 20, 30},
        {"1 2 'a\nb\n", -1, 1, 2, 30}, {"1 2\n", -1, 1, 2, 30}, {"1 2\n\x1a\n3\n", -1, 1, 2, 30},
        {"1\r\n2\r\n3\r\n", 0, 1, 2, 3}, {"1\n2\n3", 0, 1, 2, 3}, {"1 2\n'x\ny' 3\n", 64, 1, 2, 30},
    };
    for (const ThreeRealCase& c : cases) {
        SCOPED_TRACE(c.input);
        feed_unit(c.input);
        // Distinct starting values show which items the read stored and which it left.
        float v[3] = {10, 20, 30};
        const InItem items[] = {real_place(v[0]), real_place(v[1]), real_place(v[2])};
        EXPECT_EQ(read_free_format(test_unit, items, true), c.status);
        EXPECT_EQ(v[0], c.a);
        EXPECT_EQ(v[1], c.b);
        EXPECT_EQ(v[2], c.c);
    }
}

// The repeated value text is converted again for each item, by that item's kind.
TEST_F(FreeFormatRead, RepeatedValueIsConvertedPerItemKind) {
    // The count 2 covers both items: the integer item cuts 7.9 to 7, while the real item gets 7.9.
    feed_unit("2*7.9\n");
    std::int32_t n = old_int;
    float x = old_real;
    const InItem items[] = {int_place(n), real_place(x)};
    EXPECT_EQ(read_free_format(test_unit, items, true), 0);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(x, 7.9f);
}

}  // namespace
