#include "output/output_fixture.h"
#include "output/rig_file.h"

namespace {

const std::string record_1_to_4 = "           1,           2,           3,           4\r\n";

}  // namespace

using RigFile = OutputFile;

TEST_F(RigFile, HeaderThenCountsInWholeRecordsOfFour) {
    struct Case { int n; std::string count_records; };
    const Case cases[] = {
        {0, ""},
        {1, "           1,           0,           0,           0\r\n"},
        {4, record_1_to_4},
        {5, record_1_to_4 + "           5,           0,           0,           0\r\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        set_quartz_header();
        set_ascending_points(c.n);
        EXPECT_EQ(capture(write_rig_file), quartz_header + c.count_records) << "N = " << c.n;
    }
}

TEST_F(RigFile, CountRecordIsFiftyOneColumnsWithCommasBetweenCounts) {
    const std::int32_t counts[] = {1234, 5678, 0, -2};
    set_quartz_header();
    pattern.n = 4;
    for (int k = 0; k < 4; ++k) pattern.count[k] = counts[k];
    EXPECT_EQ(capture(write_rig_file),
              quartz_header + "        1234,        5678,           0,          -2\r\n");
}

TEST_F(RigFile, EveryCountFitsItsTwelveColumns) {
    set_quartz_header();
    pattern.n = 4;
    pattern.count[0] = INT32_MIN;
    pattern.count[1] = INT32_MAX;
    pattern.count[2] = INT32_MIN;
    pattern.count[3] = -1;
    EXPECT_EQ(capture(write_rig_file),
              quartz_header + " -2147483648,  2147483647, -2147483648,          -1\r\n");
}

TEST_F(RigFile, PointLimitGivesTenThousandRecords) {
    set_quartz_header();
    pattern.n = point_limit;
    for (int i = 0; i < point_limit; ++i) pattern.count[i] = i % 4 + 1;
    const std::string bytes = capture(write_rig_file);
    ASSERT_EQ(bytes.size(), 83u + 10000u * 53u);
    EXPECT_EQ(bytes.substr(0, 83), quartz_header);
    for (std::size_t r = 0; r < 10000; ++r)
        ASSERT_EQ(bytes.substr(83 + 53 * r, 53), record_1_to_4) << "record " << r + 1;
}

TEST_F(RigFile, StaleCountsAfterTheLastPointAreWrittenAsZero) {
    pattern.n = 334;
    for (int i = 0; i < 333; ++i) pattern.count[i] = 30;
    pattern.count[333] = 10;
    for (int i = 334; i < 1000; ++i) pattern.count[i] = 10;
    const std::string bytes = capture(write_rig_file);
    ASSERT_EQ(bytes.size(), 83u + 84u * 53u);
    EXPECT_EQ(bytes.substr(83 + 83 * 53), "          30,          10,           0,           0\r\n");
}
