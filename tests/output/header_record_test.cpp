#include "output/header_record.h"

#include "output/output_fixture.h"

using PatternHeader = OutputFile;

TEST_F(PatternHeader, ShortTitleIsPaddedToEightyOneColumns) {
    set_quartz_header();
    const std::string bytes = capture(write_pattern_header);
    EXPECT_EQ(bytes, quartz_header);
    EXPECT_EQ(bytes.size(), 81u + 2u);
}

TEST_F(PatternHeader, FullTitleFillsColumnsTwentySixToEightyOne) {
    pattern.start_angle = -12.3456f;
    pattern.step = 1234.5678f;
    pattern.end_angle = 0.7f;
    pattern.title = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123";
    EXPECT_EQ(capture(write_pattern_header),
              " -12.3461234.568   0.700 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123\r\n");
}

// A pattern value's title has no length of its own: the record takes its
// first 56 characters.
TEST_F(PatternHeader, LongerTitleIsCutAtColumnEightyOne) {
    set_quartz_header();
    pattern.title = std::string(56, 'T') + "CUT OFF";
    EXPECT_EQ(capture(write_pattern_header), "  10.000   0.020  79.980 " + std::string(56, 'T') + "\r\n");
}
