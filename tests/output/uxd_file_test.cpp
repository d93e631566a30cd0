#include "output/output_fixture.h"
#include "output/uxd_file.h"

using UxdFile = OutputFile;

TEST_F(UxdFile, HeaderThenCountsInWholeRecordsOfEight) {
    struct Case { int n; std::string count_records; };
    const Case cases[] = {
        {0, ""},
        {1, "        1         0         0         0         0         0         0         0\r\n"},
        {9,
         "        1         2         3         4         5         6         7         8\r\n"
         "        9         0         0         0         0         0         0         0\r\n"},
        {16,
         "        1         2         3         4         5         6         7         8\r\n"
         "        9        10        11        12        13        14        15        16\r\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        set_quartz_header();
        set_ascending_points(c.n);
        EXPECT_EQ(capture(write_uxd_file), quartz_header + c.count_records) << "N = " << c.n;
    }
}

TEST_F(UxdFile, CountRecordIsSeventyNineColumnsWithANineColumnFirstField) {
    const std::int32_t counts[] = {1234, 99, 0, -2, 15, 7, 100000, 2};
    set_quartz_header();
    pattern.n = 8;
    for (int k = 0; k < 8; ++k) pattern.count[k] = counts[k];
    EXPECT_EQ(capture(write_uxd_file),
              quartz_header +
                  "     1234        99         0        -2        15         7    100000         2\r\n");
}

TEST_F(UxdFile, UnrepresentableCountFillsItsFieldWithAsterisks) {
    set_quartz_header();
    pattern.n = 3;
    pattern.count[0] = INT32_MIN;
    pattern.count[1] = INT32_MIN;
    pattern.count[2] = -999999999;
    EXPECT_EQ(capture(write_uxd_file),
              quartz_header +
                  "*******************-999999999         0         0         0         0         0\r\n");
}

TEST_F(UxdFile, StaleCountsAfterTheLastPointAreWrittenAsZero) {
    pattern.n = 334;
    for (int i = 0; i < 333; ++i) pattern.count[i] = 30;
    pattern.count[333] = 10;
    for (int i = 334; i < 1000; ++i) pattern.count[i] = 10;
    const std::string bytes = capture(write_uxd_file);
    ASSERT_EQ(bytes.size(), 83u + 42u * 81u);
    EXPECT_EQ(bytes.substr(83 + 41 * 81),
              "       30        30        30        30        30        10         0         0\r\n");
}
