/*
 * Checks the records write_free_format appends to a RecordText for integer and character items. An
 * integer takes twelve right-justified columns. A character item is copied as given, blanks
 * included. Each record ends with a carriage return and line feed, and a record that starts with a
 * character item opens with one blank. The written helper runs one write and counts a fault as a
 * test failure, so every case except the last also proves the write raised no fault. The last test
 * follows the fault state across several writes and a clear.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/formats/free_format_write.h"
#include "support/unit_capture.h"

namespace {

// Returns the bytes of one write into a fresh text, failing the test if the write set the fault.
std::string written(const std::vector<OutItem>& items) {
    RecordText text;
    write_free_format(text, items);
    EXPECT_FALSE(text.fault);
    return text.bytes;
}

// A count record of the .rig file: four counts with a "," between each two.
std::vector<OutItem> count_record(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    // Four integers of twelve columns each, plus three commas, make the 51 columns: 4 * 12 + 3 =
    // 51.
    return {int_item(a), char_item(","), int_item(b), char_item(","), int_item(c), char_item(","), int_item(d)};
}

}  // namespace

TEST(FreeFormatWrite, CountRecordsAreAlways51Columns) {
    EXPECT_EQ(written(count_record(1234, 5678, 0, -2)),
              with_blanks("________1234,________5678,___________0,__________-2") + "\r\n");
    EXPECT_EQ(written(count_record(INT32_MIN, INT32_MAX, INT32_MIN, 7)),
              with_blanks("_-2147483648,__2147483647,_-2147483648,___________7") + "\r\n");
}

TEST(FreeFormatWrite, OldFileWarning) {
    const std::string name = "test.rit" + std::string(16, ' ');
    const std::string record = written({char_item("warning, this old file will be deleted :"), char_item(name)});
    EXPECT_EQ(record, " warning, this old file will be deleted :test.rit" + std::string(16, ' ') + "\r\n");
    // One blank, 40 characters of text, the 8-character name and its 16 blanks make 1 + 40 + 8 +
    // 16 = 65, plus the two line-end bytes.
    EXPECT_EQ(record.size(), 65u + 2u);
}

TEST(FreeFormatWrite, NoItemsWritesOneBlank) { EXPECT_EQ(written({}), " \r\n"); }

TEST(FreeFormatWrite, IntegersStartANewRecordBeyondColumn69) {
    std::vector<OutItem> items;
    // Six twelve-column integers take 72 columns, so the seventh goes to a second record.
    for (int k = 1; k <= 7; ++k) items.push_back(int_item(k));
    std::string first;
    for (int k = 1; k <= 6; ++k) first += std::string(11, ' ') + std::to_string(k);
    EXPECT_EQ(written(items), first + "\r\n" + std::string(11, ' ') + "7\r\n");
}

TEST(FreeFormatWrite, CharacterItemsAndTheRecordLimit) {
    const std::string x70(70, 'x');
    const std::string y100(100, 'y');
    struct Case { const char* what; std::vector<OutItem> items; std::string expected; };
    // After an integer's 12 columns, 70 characters would reach column 82, so they move to a new
    // record that opens with a blank. 68 characters end exactly at column 80 and stay. 100
    // characters give " " plus 79, then " " plus the 21 left.
    const Case cases[] = {
        {"a text that does not fit goes to a new record",
         {int_item(1), char_item(x70)},
         std::string(11, ' ') + "1\r\n " + x70 + "\r\n"},
        {"a text that fits exactly stays",
         {int_item(1), char_item(std::string_view(x70).substr(0, 68))},
         std::string(11, ' ') + "1" + x70.substr(0, 68) + "\r\n"},
        {"only the first item of a record gets the blank",
         {char_item("ab"), char_item("cd"), int_item(-5)},
         " abcd" + std::string(10, ' ') + "-5\r\n"},
        {"a text longer than a record is split at column 80",
         {char_item(y100)},
         " " + y100.substr(0, 79) + "\r\n " + y100.substr(79) + "\r\n"},
        {"trailing blanks are part of the record",
         {char_item("a  ")},
         " a  \r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.items), c.expected) << c.what;
}

// A real item has no free form: the text is marked faulty with nothing of the
// write in it, after the records of earlier writes, and takes nothing more.
TEST(FreeFormatWrite, RealItemIsAFaultInTheCallingCode) {
    // The first write's record stays. The faulting second write adds none of its bytes, and the
    // third, made while faulted, adds nothing. Only clear lets writes resume.
    RecordText text;
    write_free_format(text, std::vector<OutItem>{int_item(1)});
    write_free_format(text, std::vector<OutItem>{char_item("a"), real_item(1.5f), int_item(2)});
    EXPECT_TRUE(text.fault);
    write_free_format(text, std::vector<OutItem>{int_item(3)});
    EXPECT_EQ(text.bytes, std::string(11, ' ') + "1\r\n");
    text.clear();
    write_free_format(text, std::vector<OutItem>{int_item(4)});
    EXPECT_FALSE(text.fault) << "a cleared text starts anew";
    EXPECT_EQ(text.bytes, std::string(11, ' ') + "4\r\n");
}
