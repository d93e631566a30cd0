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

// A title cut at column 81 loses the whole character that would not fit,
// never a part of its UTF-8 sequence; blanks take its place.
TEST_F(PatternHeader, TitleIsCutBetweenCharacters) {
    struct Case {
        std::string title, columns;
    };
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
    const Case cases[] = {
        {std::string(50, 'T') + japanese, std::string(50, 'T') + "\xE6\x97\xA5\xE6\x9C\xAC"},
        {std::string(47, 'T') + japanese, std::string(47, 'T') + japanese},
        {std::string(55, 'T') + "\xC3\xA9", std::string(55, 'T')},
        {std::string(55, 'T') + "\xB0" "C", std::string(55, 'T') + "\xB0"},
    };
    for (const Case& c : cases) {
        SetUp();
        set_quartz_header();
        pattern.title = c.title;
        EXPECT_EQ(capture(write_pattern_header),
                  "  10.000   0.020  79.980 " + c.columns + std::string(56 - c.columns.size(), ' ') + "\r\n")
            << c.title;
    }
}
