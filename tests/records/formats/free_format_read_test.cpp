#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/formats/free_format_read.h"
#include "records/units/units.h"
#include "support/exit_status.h"
#include "support/unit_input.h"

namespace {

// The value a variable holds before the read; a read that leaves it alone keeps it.
constexpr std::int32_t old_int = 777;
constexpr float old_real = 77.5f;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

struct RealCase {
    std::string input;
    int status;
    float value;
};

class FreeFormatRead : public UnitInput {
protected:
    // Reads each case's input into one real item: the status and the value
    // left in the item, to the bit.
    void expect_real_reads(std::span<const RealCase> cases) {
        for (const RealCase& c : cases) {
            SCOPED_TRACE(c.input);
            feed_unit(c.input);
            float x = old_real;
            const InItem items[] = {real_place(x)};
            EXPECT_EQ(read_free_format(test_unit, items, true), c.status);
            EXPECT_EQ(bits(x), bits(c.value)) << std::hexfloat << x << " expected " << c.value;
        }
    }
};

struct IntCase {
    std::string input;
    int status;
    std::int32_t value;
};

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
        std::int32_t v = old_int;
        const InItem items[] = {int_place(v)};
        EXPECT_EQ(read_free_format(test_unit, items, true), c.status);
        EXPECT_EQ(v, c.value);
    }
}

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
    const float one_up = std::nextafter(1.0f, 2.0f);  // 1 + 2^-23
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

struct ThreeRealCase {
    std::string input;
    int status;
    float a, b, c;
};

// Three reals in one read, as the weights are read; each starts at 10, 20, 30.
TEST_F(FreeFormatRead, SeveralValuesSeparatorsNullsAndRepeats) {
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
    feed_unit("2*7.9\n");
    std::int32_t n = old_int;
    float x = old_real;
    const InItem items[] = {int_place(n), real_place(x)};
    EXPECT_EQ(read_free_format(test_unit, items, true), 0);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(x, 7.9f);
}

// Where each read starts and what it leaves behind: the next read always takes a
// new line, and nothing (not even a pending repeat) reaches into it.
TEST_F(FreeFormatRead, EveryReadStartsOnItsOwnLine) {
    feed_unit("1 2\n3*4\n5\n\n6\n7 / 8\n9");
    std::int32_t n = 0;
    const InItem one[] = {int_place(n)};
    const std::int32_t expected[] = {1, 4, 5, 6, 7, 9};
    for (std::int32_t e : expected) {
        EXPECT_EQ(read_free_format(test_unit, one, true), 0);
        EXPECT_EQ(n, e);
    }
    EXPECT_EQ(read_free_format(test_unit, one, true), -1);
}

TEST_F(FreeFormatRead, ReadWithoutItemsTakesOneLine) {
    feed_unit("1 2\n3\n");
    std::int32_t n = old_int;
    const InItem one[] = {int_place(n)};
    EXPECT_EQ(read_free_format(test_unit, {}, true), 0);
    EXPECT_EQ(read_free_format(test_unit, one, true), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(read_free_format(test_unit, {}, true), -1);
}

// A read that failed leaves the rest of its line behind; the next read goes on
// with the following line.
TEST_F(FreeFormatRead, ReadAfterAFailedReadTakesTheNextLine) {
    feed_unit("1 2 abc 4\n5 6 7 8\n");
    float v[4] = {};
    const InItem items[] = {real_place(v[0]), real_place(v[1]), real_place(v[2]), real_place(v[3])};
    EXPECT_EQ(read_free_format(test_unit, items, true), 59);
    EXPECT_EQ(read_free_format(test_unit, items, true), 0);
    EXPECT_EQ(v[0], 5.0f);
    EXPECT_EQ(v[3], 8.0f);
    EXPECT_EQ(read_free_format(test_unit, items, true), -1);
    EXPECT_EQ(v[3], 8.0f);
}

// N intensities in one read, as a Siemens file gives them.
TEST_F(FreeFormatRead, ManyValuesOverIrregularLines) {
    struct Case {
        std::string input;
        std::vector<float> expected;  // starting from 1, 2, 3, ...
        float next_line_value;        // what the following read finds
    };
    const Case cases[] = {
        {"10 20 30\n40\n\n50 60 70\n99\n", {10, 20, 30, 40, 50, 60}, 99},
        {"5*0\n2 3\n99\n", {0, 0, 0, 0, 0, 2}, 99},
        {"10 20 / 40\n99\n", {10, 20, 3, 4, 5, 6}, 99},
        {"10\n20 30\n/\n99\n", {10, 20, 30, 4, 5, 6}, 99},
        {"2*1.5 3*-1 9 8\n99\n", {1.5f, 1.5f, -1, -1, -1, 9}, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        feed_unit(c.input);
        float v[6] = {1, 2, 3, 4, 5, 6};
        InItem items[6] = {real_place(v[0]), real_place(v[1]), real_place(v[2]),
                           real_place(v[3]), real_place(v[4]), real_place(v[5])};
        EXPECT_EQ(read_free_format(test_unit, items, false), 0);
        EXPECT_EQ(std::vector<float>(v, v + 6), c.expected);
        float next = 0;
        const InItem one[] = {real_place(next)};
        read_free_format(test_unit, one);
        EXPECT_EQ(next, c.next_line_value);
    }
}

// A run of reals is read exactly as that many real items in a row: values,
// null values, repeat counts across its ends, a slash and failures alike.
TEST_F(FreeFormatRead, RunOfRealsReadsLikeSeparateItems) {
    const std::string inputs[] = {
        "1 2 3 4 5 6 7\n99\n", "1,,3\n4 5 6 7\n99\n", "2*1.5 3*-1 2*9 8\n99\n", "3* 5 6 7 8\n99\n",
        "1 2 / 9\n99\n", "1 2 3\n/\n99\n", "7*2.5\n99\n", "1 2*T 5 6 7\n99\n", ",5 6 7 8 9 1\n99\n",
        "1 2 abc 4\n99\n", "1 2 3 4 1e99\n99\n", "1 2 3\n", "5 6*\n99\n",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        // One integer, a run of five reals, one real: and the same as seven items.
        std::int32_t n[2] = {old_int, old_int};
        float separate[2][6];
        int status[2];
        float next[2] = {0, 0};
        for (int way = 0; way < 2; ++way) {
            for (int k = 0; k < 6; ++k) separate[way][k] = 10.0f + static_cast<float>(k);
            feed_unit(input);
            if (way == 0) {
                const InItem items[] = {int_place(n[0]), real_place(separate[0][0]), real_place(separate[0][1]),
                                        real_place(separate[0][2]), real_place(separate[0][3]),
                                        real_place(separate[0][4]), real_place(separate[0][5])};
                status[0] = read_free_format(test_unit, items, true);
            } else {
                const InItem items[] = {int_place(n[1]), real_run_place(separate[1], 5), real_place(separate[1][5])};
                status[1] = read_free_format(test_unit, items, true);
            }
            if (status[way] == 0) {
                const InItem one[] = {real_place(next[way])};
                read_free_format(test_unit, one, true);
            }
        }
        EXPECT_EQ(status[1], status[0]);
        EXPECT_EQ(n[1], n[0]);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(bits(separate[1][k]), bits(separate[0][k])) << k;
        EXPECT_EQ(next[1], next[0]);
    }
}

TEST_F(FreeFormatRead, EmptyRunOfRealsTakesOneLine) {
    for (std::int32_t count : {0, -5}) {
        feed_unit("1 2\n3\n");
        float cells[2] = {10, 20};
        const InItem run[] = {real_run_place(cells, count)};
        EXPECT_EQ(read_free_format(test_unit, run, true), 0);
        EXPECT_EQ(cells[0], 10.0f);
        float next = 0;
        const InItem one[] = {real_place(next)};
        read_free_format(test_unit, one);
        EXPECT_EQ(next, 3.0f);
    }
}

// Rows read in one call fill their columns exactly as one read per record,
// each of a run of reals, fills its cells: the same statuses, the same
// values (also where a record leaves a cell alone or ends half-way), the
// same number of records, and the next read starts on the same line. Each
// column starts with values of its own, so that a null value shows; the
// middle column is dropped.
TEST_F(FreeFormatRead, RowsReadLikeOneReadPerRecord) {
    const std::string inputs[] = {
        "1 2 3\n4 5 6\n7 8 9\n99\n",
        "1 2 3 and the rest\n4,,6\n7 8\n9 10\n99\n",  // the rest dropped; a null; a record over two lines
        "2*1.5 -1\n3*\n, 5 ,\n99\n",                    // repeats, repeated nulls, a leading null
        "1 2 / 9\n4 5 6\n/\n99\n",                     // a slash ends a record early
        "1 2 3\n4 abc 6\n7 8 9\n",                      // a word in the dropped column
        "1 2 3\n4 5 1e99\n7 8 9\n",                     // out of range in a kept column
        "1 2 3\n4 5\n",                                  // the file ends in a record
        "1 2 3\n\x1a\n4 5 6\n",                          // control-Z ends the file
        "1 2 3\n4 5 6*\n7 8 9\n99\n",                   // a count with no value after it
        "-0.0 1e-3 .5\n123456789 0.1234567 7.\n99\n",    // tokens longer than eight characters and signed zeros
        "",
    };
    constexpr int width = 3;
    constexpr std::int32_t most = 3;
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        float cells[2][width][most + 1];
        std::int32_t rows[2];
        int status[2];
        float next[2] = {0, 0};
        for (int way = 0; way < 2; ++way) {
            for (int k = 0; k < width; ++k)
                for (int r = 0; r <= most; ++r) cells[way][k][r] = static_cast<float>(100 * k + r);
            feed_unit(input);
            if (way == 0) {
                status[0] = 0;
                for (rows[0] = 0; rows[0] < most; ++rows[0]) {
                    const std::int32_t r = rows[0];
                    float record[width] = {cells[0][0][r], 0.0f, cells[0][2][r]};
                    const InItem run[] = {real_run_place(record, width)};
                    status[0] = read_free_format(test_unit, run, true);
                    cells[0][0][r] = record[0];
                    cells[0][2][r] = record[2];
                    if (status[0] != 0) break;
                }
            } else {
                float* const columns[] = {cells[1][0], nullptr, cells[1][2]};
                rows[1] = most;
                status[1] = read_real_rows(test_unit, columns, rows[1], true);
            }
            if (status[way] == 0) {
                const InItem one[] = {real_place(next[way])};
                read_free_format(test_unit, one, true);
            }
        }
        EXPECT_EQ(status[1], status[0]);
        EXPECT_EQ(rows[1], rows[0]);
        for (int k : {0, 2})
            for (int r = 0; r <= most; ++r)
                EXPECT_EQ(bits(cells[1][k][r]), bits(cells[0][k][r])) << "column " << k << ", row " << r;
        for (int r = 0; r <= most; ++r) EXPECT_EQ(cells[1][1][r], static_cast<float>(100 + r)) << "dropped column";
        EXPECT_EQ(next[1], next[0]);
    }
}

void read_rows_without_status() {
    feed_unit("1 2\n3 x\n");
    float first[2] = {};
    float second[2] = {};
    float* const columns[] = {first, second};
    std::int32_t rows = 2;
    read_real_rows(test_unit, columns, rows);
}

// Without the status flag a failed row ends the run, as a failed read does.
TEST(FreeFormatReadDeathTest, FailedRowEndsTheRun) {
    EXPECT_EXIT(read_rows_without_status(), ended_with_error(59), "severe \\(59\\).*unit 31");
}

// Lines of a megabyte and more: blanks, many values, and tokens of many digits.
TEST_F(FreeFormatRead, VeryLongLines) {
    const std::size_t mega = 1 << 20;
    std::string repeated_ones;
    for (std::size_t i = 0; i < mega / 2; ++i) repeated_ones += "1 ";
    struct Case {
        std::string input;
        int status;
        float value;
    };
    const Case cases[] = {
        {std::string(mega, ' ') + "5\n", 0, 5.0f},
        {std::string(mega, '\t') + "\n" + std::string(mega, ' ') + "\n6", 0, 6.0f},
        {repeated_ones + "\n", 0, 1.0f},
        {std::string(mega, '0') + "2.5\n", 0, 2.5f},
        {"1" + std::string(mega, '0') + "\n", 64, old_real},
        {"0." + std::string(mega, '0') + "1\n", 0, 0.0f},
        {"0." + std::string(mega, '0') + "1e" + std::to_string(mega + 1) + "\n", 0, 1.0f},
        {"1." + std::string(mega, '0') + "1\n", 0, 1.0f},
        {"1.00000005960464477539062500" + std::string(mega, '0') + "1\n", 0, std::nextafter(1.0f, 2.0f)},
        {"3" + std::string(mega, '3') + "e-" + std::to_string(mega) + "\n", 0, 3.3333333f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 40));
        feed_unit(c.input);
        float x = old_real;
        const InItem items[] = {real_place(x)};
        EXPECT_EQ(read_free_format(test_unit, items, true), c.status);
        EXPECT_EQ(x, c.value);
    }
}

struct FailureCase {
    const char* input;
    bool three_reals;  // else one integer
    int error;
};

void read_without_status(const FailureCase& c) {
    feed_unit(c.input);
    std::int32_t n = 0;
    float x[3] = {};
    const InItem one_int[] = {int_place(n)};
    const InItem three_reals[] = {real_place(x[0]), real_place(x[1]), real_place(x[2])};
    if (c.three_reals)
        read_free_format(test_unit, three_reals);
    else
        read_free_format(test_unit, one_int);
}

// Without the status flag a failed read ends the run with the failure report on
// the unit; the exit status shows the status word.
TEST(FreeFormatReadDeathTest, FailureEndsTheRunWithTheErrorNumber) {
    const FailureCase cases[] = {
        {"y\n", false, 59}, {"99999999999\n", false, 64}, {"5-\n", false, 64}, {"1e39\n", true, 64},
        {"1.2.3\n", true, 59}, {"", false, 24}, {"1 2\n", true, 24}, {"\x1a\n5\n", false, 24},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string pattern = "severe \\(" + std::to_string(c.error) + "\\).*unit 31";
        EXPECT_EXIT(read_without_status(c), ended_with_error(c.error), pattern);
    }
}

TEST(FreeFormatReadDeathTest, LettersAtAConsolePromptNameTheConsole) {
    EXPECT_EXIT(
        {
            feed_console("y\n");
            std::int32_t n = 0;
            const InItem items[] = {int_place(n)};
            read_free_format(console_input_unit, items);
        },
        ended_with_error(59), "severe \\(59\\).*unit -4, file CONIN\\$");
}

}  // namespace
