#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "records/fields/field_oracle.h"
#include "records/fields/fields.h"
#include "records/fields/rendered_field.h"
#include "support/unit_capture.h"

namespace {

std::string char_field(int w, std::string_view item) {
    std::string field(static_cast<std::size_t>(w), '?');
    render_char_field(field, item);
    return field;
}

}  // namespace

TEST(RealField, TheFourFieldsOfTheProgram) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float subnormal = std::numeric_limits<float>::denorm_min() * 12345.0f;
    ASSERT_EQ(std::fpclassify(subnormal), FP_SUBNORMAL);
    struct Case { float x; const char* f8_3; const char* f9_3; const char* f9_4; const char* f7_0; };
    const Case cases[] = {
        {0.02f, "___0.020", "____0.020", "___0.0200", "_____0."},
        {10.0f, "__10.000", "___10.000", "__10.0000", "____10."},
        {79.98f, "__79.980", "___79.980", "__79.9800", "____80."},
        {-12.3456f, "_-12.346", "__-12.346", "_-12.3456", "___-12."},
        {-0.0f, "___0.000", "____0.000", "___0.0000", "_____0."},
        {-0.0004f, "___0.000", "____0.000", "__-0.0004", "_____0."},
        {-0.3f, "__-0.300", "___-0.300", "__-0.3000", "_____0."},
        {0.7f, "___0.700", "____0.700", "___0.7000", "_____1."},
        {99.7f, "__99.700", "___99.700", "__99.7000", "___100."},
        {1234.4f, "1234.400", "_1234.400", "1234.4000", "__1234."},
        {1234.5678f, "1234.568", "_1234.568", "1234.5677", "__1235."},
        {12345.678f, "********", "12345.678", "*********", "_12346."},
        {999999.4f, "********", "*********", "*********", "999999."},
        {999999.6f, "********", "*********", "*********", "*******"},
        {-99999.4f, "********", "*********", "*********", "-99999."},
        {-999999.0f, "********", "*********", "*********", "*******"},
        {nan, "_NaN____", "_NaN_____", "_NaN_____", "*******"},
        {-nan, "_NaN____", "_NaN_____", "_NaN_____", "*******"},
        {inf, "********", "_Infinity", "_Infinity", "*******"},
        {-inf, "********", "*********", "*********", "*******"},
        {subnormal, ".000E+00", "0.000E+00", ".0000E+00", "*******"},
        {-subnormal, ".000E+00", "0.000E+00", ".0000E+00", "*******"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(real_field(8, 3, c.x), with_blanks(c.f8_3)) << "F8.3 of " << c.x;
        EXPECT_EQ(real_field(9, 3, c.x), with_blanks(c.f9_3)) << "F9.3 of " << c.x;
        EXPECT_EQ(real_field(9, 4, c.x), with_blanks(c.f9_4)) << "F9.4 of " << c.x;
        EXPECT_EQ(real_field(7, 0, c.x), with_blanks(c.f7_0)) << "F7.0 of " << c.x;
    }
}

TEST(RealField, ZeroBeforeThePointOnlyWhenThereIsRoom) {
    struct Case { int w; int d; float x; const char* expected; };
    const Case cases[] = {
        {5, 3, 0.5f, "0.500"},  {4, 3, 0.5f, ".500"},  {6, 3, -0.5f, "-0.500"},
        {5, 3, -0.5f, "-.500"}, {4, 3, -0.5f, "****"}, {2, 0, 0.2f, "0."},
        {1, 0, 0.2f, "."},      {3, 0, -0.7f, "-1."},  {2, 0, -0.7f, "**"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(real_field(c.w, c.d, c.x), c.expected) << "F" << c.w << "." << c.d << " of " << c.x;
}

TEST(RealField, InfinityTakesTheWideFieldsItFits) {
    EXPECT_EQ(real_field(12, 3, std::numeric_limits<float>::infinity()), " Infinity   ");
    EXPECT_EQ(real_field(10, 3, -std::numeric_limits<float>::infinity()), " -Infinity");
    EXPECT_EQ(real_field(10, 3, std::numeric_limits<float>::denorm_min()), " 0.000E+00");
}

// Fields of up to 9 decimals and values below 10^15 units of the last decimal
// take a quick path; the others the general one. Values just beside the
// halfway points, around the asterisk limits, and on both sides of each limit.
TEST(RealField, QuickAndGeneralRoadsRoundAlike) {
    struct Case { int w; int d; float x; const char* expected; };
    const Case cases[] = {
        {7, 0, 0.49999997f, "     0."},  {7, 0, 0.50000006f, "     1."},
        {7, 0, 2.4999998f, "     2."},   {7, 0, 2.5000002f, "     3."},
        {7, 0, -0.4f, "     0."},        {7, 0, -0.49999997f, "     0."},
        {7, 0, -0.50000006f, "    -1."}, {7, 0, 999999.44f, "999999."},
        {7, 0, 999999.56f, "*******"},   {7, 0, -99999.45f, "-99999."},
        {7, 0, -99999.55f, "*******"},   {7, 0, 8388607.5f, "*******"},
        {12, 0, 1.5e9f, " 1500000000."},
        {20, 0, 9.9e14f, "    990000028057600."},   // the last quick magnitudes
        {20, 0, 1e15f, "    999999986991104."},     // the general path from here on
        {20, 0, -1e15f, "   -999999986991104."},
        {40, 0, 3.4e38f, "339999995214436424907732413799364296704."},
        {12, 9, 1.5f, " 1.500000000"}, {11, 9, 0.25f, "0.250000000"}, {10, 9, 0.25f, ".250000000"},
        {8, 9, 1.5f, "********"},      {14, 10, 1.5f, "  1.5000000000"},
        {9, 4, -0.00004f, "   0.0000"}, {9, 4, -0.00005f, "   0.0000"},  // -0.0000499999987...
        {9, 4, 1e-30f, "   0.0000"},    {8, 3, -1e-30f, "   0.000"},
        {9, 3, 99999.9995f, "*********"},
        // The quick path of fields without decimals: 2 to 16 columns, values
        // from the smallest normal float to below 10^7, and 0.
        {16, 0, 9999999.0f, "        9999999."}, {16, 0, 1e7f, "       10000000."},
        {8, 0, 9999999.0f, "9999999."},          {7, 0, 9999999.0f, "*******"},
        {2, 0, std::numeric_limits<float>::min(), "0."}, {2, 0, -0.0f, "0."}, {2, 0, 9.49f, "9."},
        {2, 0, 9.5f, "**"},                       {17, 0, 12345.5f, "           12346."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(real_field(c.w, c.d, c.x), c.expected) << "F" << c.w << "." << c.d << " of " << c.x;
}

// A value halfway between two results may take either.
TEST(RealField, HalfwayValuesTakeOneOfTheirNeighbours) {
    struct Case { int w; int d; float x; const char* lower; const char* upper; };
    const Case cases[] = {
        {7, 0, 0.5f, "     0.", "     1."},     {7, 0, 2.5f, "     2.", "     3."},
        {7, 0, -11.5f, "   -11.", "   -12."},  {7, 0, 999999.5f, "999999.", "*******"},
        {8, 3, 272.9375f, " 272.937", " 272.938"}, {9, 4, 0.03125f, "   0.0312", "   0.0313"},
    };
    for (const Case& c : cases) {
        const std::string field = real_field(c.w, c.d, c.x);
        EXPECT_TRUE(field == c.lower || field == c.upper) << "F" << c.w << "." << c.d << " of " << c.x << ": " << field;
    }
}

TEST(RealField, RoundsTheStoredValueNotTheDecimalOneTyped) {
    // Each of these decimal values lies just below or just above a halfway point
    // once stored as a float, so it must not be rounded as if it were halfway.
    EXPECT_EQ(real_field(6, 2, 1.005f), "  1.00");  // 1.00499999523...
    EXPECT_EQ(real_field(6, 2, 1.015f), "  1.01");  // 1.01499998569...
    EXPECT_EQ(real_field(6, 2, 2.675f), "  2.67");  // 2.67499995231...
    EXPECT_EQ(real_field(6, 2, 0.045f), "  0.05");  // 0.04500000178...
}

// The fields of the program against the plain way of tests/records/fields/field_oracle.h,
// on a sample spread over all floats (a 2^32 / 65521 stride of bit patterns)
// and on the values halfway between two results of each field. bench/sweep.cpp
// checks every float in F7.0 and far denser samples of the others.
TEST(RealField, SampleOfFloatsMatchesTheOracle) {
    struct Shape { int width, decimals; };
    // The fields of the program, and the widths at either end of the quick
    // path of fields without decimals (2 to 16 columns) and beside them.
    const Shape shapes[] = {{7, 0}, {8, 3}, {9, 3}, {9, 4}, {1, 0}, {2, 0}, {16, 0}, {17, 0}};
    for (const Shape shape : shapes) {
        int differences = 0;
        auto check = [&](float x) {
            if (!std::isfinite(x) || std::fpclassify(x) == FP_SUBNORMAL) return;
            const std::string expected = field_oracle::real_field(shape.width, shape.decimals, x);
            if (real_field(shape.width, shape.decimals, x) != expected && ++differences <= 5)
                ADD_FAILURE() << "F" << shape.width << "." << shape.decimals << " of " << std::hexfloat << x;
        };
        for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521)
            check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        // m / 2^(d+1) with m odd lies halfway between two results of d decimals.
        const double scale = std::ldexp(1.0, shape.decimals + 1);
        for (std::uint32_t m = 1; m < 200000; m += 2) {
            check(static_cast<float>(m / scale));
            check(static_cast<float>(-(m / scale)));
        }
        EXPECT_EQ(differences, 0) << "F" << shape.width << "." << shape.decimals;
    }
}

TEST(IntField, SampleOfIntegersMatchesTheOracle) {
    // Every width from 1 to 20: the quick path of the usual counts takes 8 to 16.
    for (int width = 1; width <= 20; ++width) {
        int differences = 0;
        auto check = [&](std::int32_t v) {
            if (int_field(width, v) != field_oracle::int_field(width, v) && ++differences <= 5)
                ADD_FAILURE() << "I" << width << " of " << v;
        };
        for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 65521) check(static_cast<std::int32_t>(v));
        for (std::int64_t p = 1; p <= 1000000000; p *= 10)
            for (std::int64_t v : {p - 1, p, p + 1, -p + 1, -p, -p - 1}) check(static_cast<std::int32_t>(v));
        for (std::int32_t v : {INT32_MIN, INT32_MIN + 1, INT32_MAX}) check(v);
        EXPECT_EQ(differences, 0) << "I" << width;
    }
}

TEST(IntField, RightJustifiedOrAsterisks) {
    struct Case { int w; std::int32_t v; const char* expected; };
    const Case cases[] = {
        {8, 12345678, "12345678"},
        {8, 123456789, "********"},
        {8, -1234567, "-1234567"},
        {8, -12345678, "********"},
        {8, 0, "_______0"},
        {8, -2, "______-2"},
        {8, INT32_MIN, "********"},
        {9, INT32_MIN, "*********"},
        {10, INT32_MIN, "**********"},
        {11, INT32_MIN, "-2147483648"},
        {12, INT32_MIN, "_-2147483648"},
        {10, INT32_MAX, "2147483647"},
        {1, 7, "7"},
        {1, -7, "*"},
        {1, 10, "*"},
        {2, -7, "-7"},
        {3, -99, "-99"},
        {3, -100, "***"},
        {4, 1000, "1000"},
        {17, -1, "_______________-1"},
        {20, 123456789, "___________123456789"},
    };
    for (const Case& c : cases) EXPECT_EQ(int_field(c.w, c.v), with_blanks(c.expected)) << "I" << c.w << " of " << c.v;
}

TEST(CharField, RightJustifiedWhenShortAndCutWhenLong) {
    EXPECT_EQ(char_field(1, "Q"), "Q");
    EXPECT_EQ(char_field(1, "Q   "), "Q");  // A1 of a cell with blanks after its character
    EXPECT_EQ(char_field(1, " "), " ");
    EXPECT_EQ(char_field(5, "ab"), "   ab");
    EXPECT_EQ(char_field(3, "abcdef"), "abc");
    EXPECT_EQ(char_field(3, ""), "   ");
}

// A record's fields rendered together read as each field rendered alone,
// whichever of them the quick path takes and whichever it leaves to the
// general one (a sign, a value too wide, decimals, a field narrower or
// wider than usual), first, in the middle or last. The fields lie apart,
// so that a column no field owns shows if it is written.
TEST(RecordFields, ReadAsEachFieldAlone) {
    const FieldPlace int_places[] = {{0, 8, 0}, {9, 10, 0}, {20, 4, 0}, {25, 17, 0}};
    const std::int32_t int_rows[][4] = {
        {1, 22, 333, 4444}, {-1, 22, 333, 4444}, {1, 123456789, 333, 4444},
        {1, 22, 33333, 4444}, {1, 22, 333, INT32_MIN}, {0, -5, 12345, 99999999},
    };
    for (const auto& values : int_rows) {
        std::string together(43, '?'), alone(43, '?');
        render_int_fields(together.data(), int_places, values);
        for (int k = 0; k < 4; ++k)
            render_int_field({alone.data() + int_places[k].column, int_places[k].width}, values[k]);
        EXPECT_EQ(together, alone) << values[0] << " " << values[1] << " " << values[2] << " " << values[3];
    }

    const FieldPlace real_places[] = {{0, 7, 0}, {8, 7, 0}, {16, 9, 3}, {26, 1, 0}};
    const float real_rows[][4] = {
        {205.0f, 14.5f, 3.0f, 0.0f}, {-2.0f, 14.5f, 3.0f, 0.0f}, {205.0f, 1e8f, 3.0f, 0.0f},
        {205.0f, 14.5f, 3.25f, 5.0f}, {205.0f, 14.5f, 3.0f, -0.0f}, {NAN, 2.5f, 1e-40f, INFINITY},
    };
    for (const auto& values : real_rows) {
        std::string together(27, '?'), alone(27, '?');
        render_real_fields(together.data(), real_places, values);
        for (int k = 0; k < 4; ++k)
            render_real_field({alone.data() + real_places[k].column, real_places[k].width}, real_places[k].decimals,
                              values[k]);
        EXPECT_EQ(together, alone) << values[0] << " " << values[1] << " " << values[2] << " " << values[3];
    }
}
