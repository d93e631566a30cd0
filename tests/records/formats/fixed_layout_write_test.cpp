#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "records/formats/fixed_layout_write.h"
#include "support/unit_capture.h"

namespace {

std::string written(Layout layout, std::span<const OutItem> items) {
    RecordText text;
    write_fixed_layout(text, layout, items);
    EXPECT_FALSE(text.fault);
    return text.bytes;
}

std::string written(Layout layout, std::initializer_list<OutItem> items = {}) {
    return written(layout, std::span<const OutItem>(items.begin(), items.size()));
}

std::vector<OutItem> int_items(std::initializer_list<std::int32_t> values) {
    std::vector<OutItem> items;
    for (std::int32_t v : values) items.push_back(int_item(v));
    return items;
}

std::string written(Layout layout, const std::vector<OutItem>& items) {
    return written(layout, std::span<const OutItem>(items));
}

constexpr LayoutItem intensity_layout[] = {group(8), F(7, 0), X(1), group_end()};  // (8(F7.0,1X))
constexpr LayoutItem count_layout[] = {I(9), repeat(7, I(10))};                   // (I9,7I10)

}  // namespace

TEST(FixedLayoutWrite, BannerOfTextsAndRecordEnds) {
    const std::string wide(51, ' ');
    std::vector<std::string> lines;
    for (int k = 1; k <= 16; ++k) lines.push_back(k == 11 ? wide : "  banner line " + std::to_string(k));
    std::vector<LayoutItem> layout;
    for (const std::string& line : lines) {
        layout.push_back(text(line));
        layout.push_back(end_record());
    }
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";
    expected += "\r\n";  // the end of the layout writes the empty seventeenth record
    EXPECT_EQ(written(layout), expected);
}

TEST(FixedLayoutWrite, IntensityRecordOfEightFields) {
    const std::string record = written(intensity_layout, {real_item(1234.4f), real_item(99.7f), real_item(0.3f),
                                                          real_item(-2.0f), real_item(15.0f), real_item(7.6f),
                                                          real_item(100000.0f), real_item(2.0f)});
    EXPECT_EQ(record, with_blanks("__1234.____100.______0._____-2._____15.______8._100000.______2.") + "\r\n");
    EXPECT_EQ(record.size(), 63u + 2u);
}

TEST(FixedLayoutWrite, HeaderRecordWithTitleCells) {
    constexpr LayoutItem layout[] = {repeat(3, F(8, 3)), X(1), repeat(56, A(1))};  // (3F8.3,1X,56A1)
    const std::string title = "QUARTZ SAMPLE" + std::string(43, ' ');
    std::vector<OutItem> items = {real_item(10.0f), real_item(0.02f), real_item(79.98f)};
    for (std::size_t k = 0; k < title.size(); ++k) items.push_back(char_item(std::string_view(title).substr(k, 1)));
    const std::string record = written(layout, items);
    EXPECT_EQ(record, with_blanks("__10.000___0.020__79.980_QUARTZ_SAMPLE") + std::string(43, ' ') + "\r\n");
    EXPECT_EQ(record.size(), 81u + 2u);
}

TEST(FixedLayoutWrite, CountRecords) {
    const std::vector<OutItem> counts = int_items({1234, 99, 0, -2, 15, 7, 100000, 2});
    EXPECT_EQ(written(count_layout, counts),
              with_blanks("_____1234________99_________0________-2________15_________7____100000_________2") + "\r\n");

    constexpr LayoutItem comma_layout[] = {I(8), text(","), I(8), text(","), I(8), text(","), I(8), text(","),
                                           I(8), text(","), I(8), text(","), I(8), text(","), I(8)};
    EXPECT_EQ(written(comma_layout, counts),
              with_blanks("____1234,______99,_______0,______-2,______15,_______7,__100000,_______2") + "\r\n");
}

TEST(FixedLayoutWrite, LiteralEndingInSlashIsText) {
    constexpr LayoutItem layout[] = {text("ScanStepSize,"), F(9, 3), text(",/")};
    EXPECT_EQ(written(layout, {real_item(0.02f)}), "ScanStepSize,    0.020,/\r\n");
}

TEST(FixedLayoutWrite, ItemsEndingInsideAGroup) {
    // The skip after the third field is carried out but adds nothing: 23 columns.
    EXPECT_EQ(written(intensity_layout, {real_item(1.0f), real_item(2.0f), real_item(3.0f)}),
              with_blanks("_____1.______2.______3.") + "\r\n");
}

TEST(FixedLayoutWrite, ItemsLeftAtTheEndTakeTheLayoutAgain) {
    std::vector<std::int32_t> values;
    for (int k = 1; k <= 16; ++k) values.push_back(k * 11);
    std::vector<OutItem> items;
    for (std::int32_t v : values) items.push_back(int_item(v));
    EXPECT_EQ(written(count_layout, items),
              with_blanks("_______11________22________33________44________55________66________77________88\r\n"
                          "_______99_______110_______121_______132_______143_______154_______165_______176\r\n"));
    // Seventeen items: the third record holds one count.
    items.push_back(int_item(-1));
    const std::string three = written(count_layout, items);
    EXPECT_EQ(three.substr(three.size() - 11), with_blanks("_______-1\r\n"));
}

TEST(FixedLayoutWrite, TakenUpAgainAtTheLastOutermostGroup) {
    // (I3,2(I2,1X)): the first record takes I3, later records only the group, at its full count.
    constexpr LayoutItem layout[] = {I(3), group(2), I(2), X(1), group_end()};
    EXPECT_EQ(written(layout, int_items({1, 2, 3, 4, 5, 6, 7})), "  1 2  3\r\n 4  5\r\n 6  7\r\n");

    // (2(I1,2(1X,I1)),'|'): nested groups; the outermost group is the point taken up again.
    constexpr LayoutItem nested[] = {group(2), I(1), group(2), X(1), I(1), group_end(), group_end(), text("|")};
    EXPECT_EQ(written(nested, int_items({1, 2, 3, 4, 5, 6})), "1 2 34 5 6|\r\n");
    EXPECT_EQ(written(nested, int_items({1, 2, 3, 4, 5, 6, 7, 8, 9})), "1 2 34 5 6|\r\n7 8 9\r\n");

    // Two outermost groups: the second one entered is the point taken up again.
    constexpr LayoutItem two_groups[] = {group(1), I(2), group_end(), group(2), I(3), group_end()};
    EXPECT_EQ(written(two_groups, int_items({1, 2, 3, 4, 5})), " 1  2  3\r\n  4  5\r\n");
}

TEST(FixedLayoutWrite, ItemsAfterTheLastItemAreStillCarriedOut) {
    constexpr LayoutItem tail[] = {text("x="), I(3), text(" end"), X(4)};
    EXPECT_EQ(written(tail, {int_item(7)}), "x=  7 end\r\n");
    constexpr LayoutItem slash[] = {I(2), end_record()};
    EXPECT_EQ(written(slash, {int_item(5)}), " 5\r\n\r\n");
    // A data field that finds no item ends the call before the text after it.
    constexpr LayoutItem stop[] = {I(2), text("a"), I(2), text("b")};
    EXPECT_EQ(written(stop, {int_item(5)}), " 5a\r\n");
}

TEST(FixedLayoutWrite, NoItemsWritesAnEmptyRecord) {
    EXPECT_EQ(written(count_layout), "\r\n");
    EXPECT_EQ(written(intensity_layout), "\r\n");
}

TEST(FixedLayoutWrite, SkipsAndTheFilledLength) {
    constexpr LayoutItem inside[] = {I(2), X(3), I(2)};
    EXPECT_EQ(written(inside, int_items({1, 2})), " 1    2\r\n");
    constexpr LayoutItem leading[] = {X(2), text("a"), X(5)};
    EXPECT_EQ(written(leading), "  a\r\n");
    // A blank literal counts as written text.
    constexpr LayoutItem blank_text[] = {text("a"), text("   ")};
    EXPECT_EQ(written(blank_text), "a   \r\n");
    // An overflowing field keeps its width and the rest of the record is written as usual.
    constexpr LayoutItem two[] = {I(3), I(3)};
    EXPECT_EQ(written(two, int_items({1000, 5})), "***  5\r\n");
}

// The record storage is reused: columns a skip passes over are blank, whatever
// an earlier record, a longer one or one of the same call, held there.
TEST(FixedLayoutWrite, SkippedColumnsShowNothingOfEarlierRecords) {
    const std::string long_text(1000, 'x');
    constexpr LayoutItem first_then_skip[] = {text("abcdefgh"), end_record(), X(4), I(2), X(2)};
    RecordText bytes;
    const LayoutItem very_long[] = {text(long_text)};
    write_fixed_layout(bytes, very_long);
    constexpr LayoutItem skip_then_field[] = {X(6), I(3)};
    write_fixed_layout(bytes, skip_then_field, std::vector<OutItem>{int_item(7)});
    write_fixed_layout(bytes, first_then_skip, std::vector<OutItem>{int_item(5)});
    EXPECT_EQ(bytes.bytes, long_text + "\r\n" + "        7\r\n" + "abcdefgh\r\n" + "     5\r\n");
}

TEST(FixedLayoutWrite, PromptHasNoLineEnd) {
    constexpr LayoutItem prompt[] = {text("  Name of file ? "), no_line_end()};
    RecordText twice;
    write_fixed_layout(twice, prompt);
    write_fixed_layout(twice, prompt);
    EXPECT_EQ(twice.bytes, "  Name of file ?   Name of file ? ");

    // The mark holds for the next record only.
    constexpr LayoutItem then_more[] = {text("ab"), no_line_end(), end_record(), text("cd")};
    EXPECT_EQ(written(then_more), "abcd\r\n");
}

// A fault in the calling code marks the text faulty: it keeps the records
// finished before the fault, drops the one under construction and takes
// nothing more; the record columns are blank again for the next text.
TEST(FixedLayoutWrite, FaultsInTheCallingCodeMarkTheText) {
    constexpr LayoutItem one_field[] = {I(3)};
    constexpr LayoutItem int_layout[] = {I(3), end_record(), I(3), I(3)};
    constexpr LayoutItem no_field[] = {text("a")};
    constexpr LayoutItem unopened_group_end[] = {I(2), group_end()};
    constexpr LayoutItem nested_too_deep[] = {group(1), group(1), group(1), group(1), group(1), group(1), group(1),
                                              group(1), group(1), group(1), I(2)};
    struct Case { const char* what; Layout layout; std::vector<OutItem> items; std::string kept; };
    const Case cases[] = {
        {"a real item for an integer field", int_layout, {int_item(1), int_item(7), real_item(1.0f)}, "  1\r\n"},
        {"a character item for an integer field", int_layout, {char_item("x")}, ""},
        // Items left over a layout with no data field would repeat it for ever.
        {"items left over a layout with no data field", no_field, {int_item(1)}, ""},
        {"the end of a group never opened", unopened_group_end, {int_item(1)}, ""},
        {"groups nested too deep", nested_too_deep, {int_item(1)}, ""},
    };
    for (const Case& c : cases) {
        RecordText out;
        write_fixed_layout(out, one_field, std::vector<OutItem>{int_item(9)});
        write_fixed_layout(out, c.layout, c.items);
        EXPECT_TRUE(out.fault) << c.what;
        write_fixed_layout(out, one_field, std::vector<OutItem>{int_item(5)});
        constexpr LayoutItem more[] = {text("more")};
        write_fixed_layout(out, more);
        EXPECT_TRUE(out.fault) << c.what;
        EXPECT_EQ(out.bytes, "  9\r\n" + c.kept) << c.what;
        out.clear();
        constexpr LayoutItem skip_then_field[] = {X(8), I(1)};
        write_fixed_layout(out, skip_then_field, std::vector<OutItem>{int_item(4)});
        EXPECT_FALSE(out.fault) << c.what;
        EXPECT_EQ(out.bytes, "        4\r\n") << c.what << ": nothing of the dropped record shows";
    }
}

namespace {

// The program's data layouts: .rit intensities, .uxd counts, .udf counts, .rig counts.
constexpr LayoutItem udf_count_layout[] = {I(8), text(","), I(8), text(","), I(8), text(","), I(8), text(","),
                                           I(8), text(","), I(8), text(","), I(8), text(","), I(8)};
constexpr LayoutItem rig_count_layout[] = {I(12), text(","), I(12), text(","), I(12), text(","), I(12)};

std::string written_ints(Layout layout, const std::vector<std::int32_t>& values) {
    RecordText text;
    write_int_records(text, layout, values);
    EXPECT_FALSE(text.fault);
    return text.bytes;
}

std::string written_reals(Layout layout, const std::vector<float>& values) {
    RecordText text;
    write_real_records(text, layout, values);
    EXPECT_FALSE(text.fault);
    return text.bytes;
}

// Counts of every length, sign and overflow, a few at a time.
std::vector<std::int32_t> sample_counts(std::size_t n) {
    const std::int32_t pool[] = {0, 7, -7, 42, 999, 1000, -1000, 12345, 99999999, 100000000, -9999999, -10000000,
                                 123456789, 1234567890, INT32_MAX, INT32_MIN, -1, 10, 100, 5};
    std::vector<std::int32_t> values;
    for (std::size_t k = 0; k < n; ++k) values.push_back(pool[(k * 7) % std::size(pool)]);
    return values;
}

}  // namespace

// Records written from the planned shape of a layout are byte for byte those
// of the general walk with the same values as items, a last short record
// included.
TEST(FixedLayoutWrite, RecordsOfValuesAreThoseOfTheGeneralWrite) {
    const Layout int_layouts[] = {count_layout, udf_count_layout, rig_count_layout};
    for (const Layout layout : int_layouts) {
        for (std::size_t n : {4u, 8u, 16u, 17u, 23u, 40u}) {
            const std::vector<std::int32_t> values = sample_counts(n);
            std::vector<OutItem> items;
            for (std::int32_t v : values) items.push_back(int_item(v));
            EXPECT_EQ(written_ints(layout, values), written(layout, items)) << n << " counts";
        }
    }
    const float pool[] = {0.0f, -0.0f, 0.4f, 0.5f, 1.5f, 2.5f, -2.5f, 205.3f, 9999.5f, 999999.4f, 999999.6f,
                          -99999.4f, -99999.6f, 1e20f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()};
    for (std::size_t n : {8u, 16u, 19u}) {
        std::vector<float> values;
        std::vector<OutItem> items;
        for (std::size_t k = 0; k < n; ++k) {
            values.push_back(pool[(k * 5) % std::size(pool)]);
            items.push_back(real_item(values.back()));
        }
        EXPECT_EQ(written_reals(intensity_layout, values), written(intensity_layout, items)) << n << " intensities";
    }
    // The field columns of each record are filled anew: nothing of the record before shows.
    EXPECT_EQ(written_ints(count_layout, {123456789, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}),
              with_blanks("123456789_________2_________3_________4_________5_________6_________7_________8\r\n"
                          "________1_________2_________3_________4_________5_________6_________7_________8\r\n"));
    EXPECT_EQ(written_ints(count_layout, {}), "");
}

// A layout whose passes are not one record each of the same shape, or whose
// fields are of another kind than the values, is a fault in the calling code:
// the text is marked faulty with nothing of the values in it.
TEST(FixedLayoutWrite, RecordsOfValuesNeedOneRecordOfOneShapePerPass) {
    const std::vector<std::int32_t> counts = {1, 2, 3, 4, 5, 6};
    constexpr LayoutItem two_records[] = {I(2), end_record(), I(2)};
    constexpr LayoutItem first_pass_longer[] = {I(3), group(2), I(2), X(1), group_end()};
    constexpr LayoutItem no_line_end_pass[] = {I(3), no_line_end()};
    constexpr LayoutItem no_field[] = {text("a")};
    struct Case { const char* what; Layout layout; };
    const Case cases[] = {
        {"two records to a pass", two_records},
        {"a first pass longer than the others", first_pass_longer},
        {"a pass without its line end", no_line_end_pass},
        {"real fields for counts", intensity_layout},
        {"no data field", no_field},
    };
    constexpr LayoutItem one_field[] = {I(3)};
    for (const Case& c : cases) {
        RecordText out;
        write_int_records(out, one_field, std::vector<std::int32_t>{9});
        write_int_records(out, c.layout, counts);
        EXPECT_TRUE(out.fault) << c.what;
        write_int_records(out, one_field, std::vector<std::int32_t>{5});
        EXPECT_EQ(out.bytes, "  9\r\n") << c.what;
        // The next text's plan starts anew.
        out.clear();
        write_int_records(out, count_layout, counts);
        EXPECT_FALSE(out.fault) << c.what;
        EXPECT_EQ(out.bytes, written(count_layout, int_items({1, 2, 3, 4, 5, 6}))) << c.what;
    }
    RecordText out;
    write_real_records(out, count_layout, std::vector<float>{1.0f});
    EXPECT_TRUE(out.fault) << "integer fields for intensities";
    EXPECT_EQ(out.bytes, "");
}
