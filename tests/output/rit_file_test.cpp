#include "output/output_fixture.h"
#include "output/rit_file.h"

namespace {

// Intensities 1 to 8, 9 to 16, and 17 alone, in (8(F7.0,1X)).
const std::string record_1_to_8 = "     1.      2.      3.      4.      5.      6.      7.      8.\r\n";
const std::string record_9_to_16 = "     9.     10.     11.     12.     13.     14.     15.     16.\r\n";
const std::string record_17_alone = "    17.      0.      0.      0.      0.      0.      0.      0.\r\n";

}  // namespace

using RitFile = OutputFile;

TEST_F(RitFile, HeaderThenIntensitiesInWholeRecordsOfEight) {
    struct Case { int n; std::string intensity_records; };
    const Case cases[] = {
        {0, ""},
        {-3, ""},
        {1, "     1.      0.      0.      0.      0.      0.      0.      0.\r\n"},
        {8, record_1_to_8},
        {16, record_1_to_8 + record_9_to_16},
        {17, record_1_to_8 + record_9_to_16 + record_17_alone},
    };
    for (const Case& c : cases) {
        SetUp();
        set_quartz_header();
        set_ascending_points(c.n);
        EXPECT_EQ(capture(write_rit_file), quartz_header + c.intensity_records) << "N = " << c.n;
    }
}

TEST_F(RitFile, HeaderAndIntensitiesAreWrittenBySeparateCalls) {
    set_quartz_header();
    set_ascending_points(8);
    EXPECT_EQ(capture(write_rit_header), quartz_header);
    EXPECT_EQ(capture(write_rit_intensities), record_1_to_8);
}

TEST_F(RitFile, IntensityRecordIsSixtyThreeColumnsOfRoundedValues) {
    const float values[] = {1234.4f, 99.7f, 0.3f, -2.0f, 15.0f, 7.6f, 100000.0f, 2.0f};
    pattern.n = 8;
    for (int k = 0; k < 8; ++k) pattern.intensity[k] = values[k];
    EXPECT_EQ(capture(write_rit_intensities),
              "  1234.    100.      0.     -2.     15.      8. 100000.      2.\r\n");
}

TEST_F(RitFile, PointLimitGivesFiveThousandFullRecords) {
    pattern.n = point_limit;
    for (int i = 0; i < point_limit; ++i) pattern.intensity[i] = static_cast<float>(i % 8 + 1);
    const std::string bytes = capture(write_rit_intensities);
    ASSERT_EQ(bytes.size(), 5000u * 65u);
    for (std::size_t r = 0; r < 5000; ++r)
        ASSERT_EQ(bytes.substr(65 * r, 65), record_1_to_8) << "record " << r + 1;
}

// 1000 points summed in groups of 3 leave 334 points; the cells after them
// still hold unsummed intensities, which the last record must not show.
TEST_F(RitFile, StaleIntensitiesAfterTheLastPointAreWrittenAsZero) {
    pattern.n = 334;
    for (int i = 0; i < 333; ++i) pattern.intensity[i] = 30.0f;
    pattern.intensity[333] = 10.0f;
    for (int i = 334; i < 1000; ++i) pattern.intensity[i] = 10.0f;
    const std::string bytes = capture(write_rit_intensities);
    ASSERT_EQ(bytes.size(), 42u * 65u);
    EXPECT_EQ(bytes.substr(41 * 65),
              "    30.     30.     30.     30.     30.     10.      0.      0.\r\n");
}
