// Free-format reads: where each read starts and ends, runs of reals, rows
// read in one call, very long lines, and failures that end the run.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/formats/free_format_fixture.h"
#include "records/formats/free_format_read.h"
#include "records/units/units.h"
#include "run/unit_reads.h"
#include "support/exit_status.h"
#include "support/unit_input.h"

namespace {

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
