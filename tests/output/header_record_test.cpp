#include "output/header_record.h"

#include "output/output_fixture.h"
#include "output/writers.h"

namespace {

void write_header_on_rit_unit(const PatternRecord& r) { write_pattern_header(rit_unit, r); }

}  // namespace

using PatternHeader = OutputFile;

TEST_F(PatternHeader, ShortTitleIsPaddedToEightyOneColumns) {
    set_quartz_header();
    const std::string bytes = capture(rit_unit, write_header_on_rit_unit);
    EXPECT_EQ(bytes, quartz_header);
    EXPECT_EQ(bytes.size(), 81u + 2u);
}

TEST_F(PatternHeader, FullTitleFillsColumnsTwentySixToEightyOne) {
    record.start_angle = -12.3456f;
    record.step = 1234.5678f;
    record.end_angle = 0.7f;
    set_title("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(capture(rit_unit, write_header_on_rit_unit),
              " -12.3461234.568   0.700 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123\r\n");
}
