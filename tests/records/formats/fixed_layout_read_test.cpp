/*
 * Tests reading text with fixed layouts from the test unit. Each test feeds the unit with input
 * and reads it through helpers whose items start as x's, so any column the read leaves unfilled
 * shows. Free-format reads are mixed in to show that each read, of either kind, starts on a new
 * line and drops what is left of the line before it. The death test checks that a read finding no
 * line ends the run with status 24 and a report naming unit 31.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/formats/fixed_layout_read.h"
#include "records/formats/free_format_read.h"
#include "records/units/units.h"
#include "run/unit_reads.h"
#include "support/exit_status.h"
#include "support/unit_input.h"

namespace {

constexpr LayoutItem base_name_layout[] = {A(20)};
constexpr LayoutItem title_layout[] = {repeat(56, A(1))};
// The closing end_record makes the read pass over the line after the title as well.
constexpr LayoutItem title_and_skip_layout[] = {repeat(56, A(1)), end_record()};

class FixedLayoutRead : public UnitInput {};

// The text of a 20-character base name read with (A20), the item starting as x's.
std::string read_base_name() {
    std::string name(20, 'x');
    const TextItem items[] = {{name.data(), 20}};
    read_fixed_layout(test_unit, base_name_layout, items);
    return name;
}

// The 56 title cells read with the layout, each cell `cell_length` characters
// long and starting as x's; returns the cells one after the other.
std::string read_title(Layout layout, int cell_length = 1) {
    std::string cells(56 * static_cast<std::size_t>(cell_length), 'x');
    TextItem items[56];
    // Cells lie end to end: with cell_length 3, cell k covers characters 3k to 3k+2.
    for (int k = 0; k < 56; ++k) items[k] = {cells.data() + k * cell_length, cell_length};
    read_fixed_layout(test_unit, layout, items);
    return cells;
}

TEST_F(FixedLayoutRead, BaseNameTakesTheFirstTwentyCharactersUnchanged) {
    struct Case {
        std::string input, expected;
    };
    // Short lines are padded with blanks and long ones cut at 20. A trailing CR is not taken as
    // text, while tabs, commas, slashes, quotes and asterisks are kept. A last line with no line
    // end is still read.
    const Case cases[] = {
        {"  ab\n", "  ab                "},
        {"abcdefghijklmnopqrstuvwxy\n", "abcdefghijklmnopqrst"},
        {"\n", std::string(20, ' ')},
        {"a\tb, c/d 'e' *\r\n", "a\tb, c/d 'e' *      "},
        {"last line without end", "last line without en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        feed_unit(c.input);
        EXPECT_EQ(read_base_name(), c.expected);
    }
}

TEST_F(FixedLayoutRead, TitleFillsCellsAndBlanksThoseAfterTheLine) {
    const std::string long_line(70, 'L');
    struct Case {
        std::string input, expected;
    };
    const Case cases[] = {
        {"0123456789\n", "0123456789" + std::string(46, ' ')},
        {long_line + "\n", long_line.substr(0, 56)},
        {"\r\n", std::string(56, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        feed_unit(c.input);
        EXPECT_EQ(read_title(title_layout), c.expected);
    }
}

// A1 into a cell longer than one character: the character first, blanks after it.
TEST_F(FixedLayoutRead, NarrowFieldBlanksTheRestOfItsItem) {
    feed_unit("ab\n");
    const std::string cells = read_title(title_layout, 3);
    EXPECT_EQ(cells.substr(0, 9), "a  b     ");
    // Fifty-four cells past the two-character line are all blank: 54 * 3 columns.
    EXPECT_EQ(cells, "a  b  " + std::string(54 * 3, ' '));
}

// Each read takes a new line; (56A1,/) passes over the line after the title too.
TEST_F(FixedLayoutRead, SlashPassesOverTheNextLine) {
    // The slash drops "skipped 1 2", so the free read finds 3 and 4 and the base name comes from
    // the line after.
    feed_unit("Title\nskipped 1 2\n3 4\nname\n");
    EXPECT_EQ(read_title(title_and_skip_layout).substr(0, 6), "Title ");
    float x[2] = {};
    const InItem items[] = {real_place(x[0]), real_place(x[1])};
    read_free_format(test_unit, items);
    EXPECT_EQ(x[0], 3.0f);
    EXPECT_EQ(x[1], 4.0f);
    EXPECT_EQ(read_base_name(), "name" + std::string(16, ' '));
}

TEST_F(FixedLayoutRead, ReadStartsOnANewLine) {
    feed_unit("1 rest of the line\nname\n");
    std::int32_t n = 0;
    const InItem items[] = {int_place(n)};
    read_free_format(test_unit, items);
    EXPECT_EQ(read_base_name(), "name" + std::string(16, ' '));
}

TEST(FixedLayoutReadDeathTest, MissingLineIsEndOfFile) {
    struct Case {
        const char* input;
        bool skip_after_title;
    };
    // A control-Z line ends the file even with lines after it. A title alone is not enough when
    // the layout must pass over one more line.
    const Case cases[] = {{"", false}, {"\x1a\r\nmore\n", false}, {"only the title\n", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EXIT(
            {
                feed_unit(c.input);
                read_title(c.skip_after_title ? Layout(title_and_skip_layout) : Layout(title_layout));
            },
            ended_with_error(24), "severe \\(24\\).*unit 31");
    }
}

}  // namespace
