#include "input/scans/brml_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan_fixtures.h"

namespace {

using scan_fixtures::build_zip;
using scan_fixtures::Bytes;
using scan_fixtures::expect_scan;
using scan_fixtures::instrument_file;

// A data route whose axes are given in order, and its rows.
std::string route(const std::string& axes, const std::string& rows) {
    return "<DataRoute><ScanInformation><ScanAxes>" + axes + "</ScanAxes></ScanInformation>" + rows + "</DataRoute>";
}

std::string raw_data(const std::string& routes) {
    return "<?xml version=\"1.0\"?><RawData><DataRoutes>" + routes + "</DataRoutes></RawData>";
}

const std::string container =
    "<?xml version=\"1.0\"?><DataContainer><MeasurementInfo SampleName=\"corundum\" /></DataContainer>";
const std::string two_theta_theta = "<ScanAxisInfo AxisId=\"TwoTheta\"/><ScanAxisInfo AxisId=\"Theta\"/>";

TEST(BrmlFile, RealFile) {
    const ScanFile file = read_brml_file(instrument_file("TiOF.brml"));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 1u);
    EXPECT_TRUE(file.scans[0].angle_per_point);
    expect_scan(file.scans[0], {"TiOF 18F.2", 2469, 9.998839261, 0.020264966, 60.012776, {4471, 4545, 4595}, 692}, 1e-8);
}

// The 2-theta column is the one ScanAxisInfo names, wherever it stands; the
// members are taken in their numbers' order, whatever the archive's order.
TEST(BrmlFile, TwoThetaColumnFromTheAxesAndScansInMemberOrder) {
    const std::string theta_first = "<ScanAxisInfo AxisId=\"Theta\"/><ScanAxisInfo AxisId=\"TwoTheta\"/>";
    const auto zip = build_zip({
        // A row of more values than its axes need (another counter, say):
        // the counts are the last value.
        {"Experiment0/RawData10.xml", raw_data(route(two_theta_theta, "<Datum>1,1,30,15,999,3,7</Datum>"))},
        {"Experiment0/RawData2.xml",
         raw_data(route(theta_first, "<Datum>2,1,5.0,10.0,100</Datum><Datum> 2 , 1 , 5.01 , 10.02 , 110.5 </Datum>") +
                  route("<ScanAxisInfo AxisId=\"Phi\"/>", "<Datum>1,1,3,4</Datum>")),
         false},
        {"Experiment0/DataContainer.xml", container},
    });
    const ScanFile file = read_brml_file(zip.bytes);
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 3u);
    expect_scan(file.scans[0], {"corundum", 2, 10.0, 0.02, 10.02, {100}, 110.5f}, 1e-12);
    EXPECT_EQ(file.scans[1].refusal, "scan 2 has no 2-theta axis");
    expect_scan(file.scans[2], {"corundum", 1, 30.0, 0.0, 30.0, {7}, 7});
}

// A count below the float range is read as 0, as every kind reads it.
TEST(BrmlFile, CountBelowTheFloatRangeIsZero) {
    const auto zip = build_zip({{"Experiment0/RawData0.xml",
                                 raw_data(route(two_theta_theta, "<Datum>1,1,10.0,5.0,1e-50</Datum>"
                                                                 "<Datum>1,1,10.02,5.01,110</Datum>"))}});
    const ScanFile file = read_brml_file(zip.bytes);
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 1u);
    EXPECT_EQ(file.scans[0].intensity, (std::vector<float>{0, 110}));
}

TEST(BrmlFile, DamagedArchivesAreRefusedWithAReason) {
    const std::string good_rows = "<Datum>1,1,10.0,5.0,100</Datum><Datum>1,1,10.02,5.01,110</Datum>";
    const auto good = build_zip({{"Experiment0/RawData0.xml", raw_data(route(two_theta_theta, good_rows))}});

    Bytes bad_directory(good.bytes);
    bad_directory.u32(good.end_record + 16, 0x7FFFFFF0);  // the directory's offset
    Bytes over_cap(good.bytes);
    over_cap.u32(good.central_entries[0] + 24, 0x10000001);  // stated size: just over 256 MiB
    Bytes absurd_ratio(good.bytes);
    absurd_ratio.u32(good.central_entries[0] + 24, 0x01000000);  // 16 MiB from a hundred bytes
    Bytes wrong_size(good.bytes);
    wrong_size.u32(good.central_entries[0] + 24, 20);  // smaller than the member inflates to
    Bytes wrong_crc(good.bytes);
    wrong_crc.u32(good.central_entries[0] + 16, 0x12345678);
    const std::string short_row =
        build_zip({{"Experiment0/RawData0.xml", raw_data(route(two_theta_theta, "<Datum>1,1,10.0,5.0</Datum>"))}}).bytes;
    const std::string doctype =
        build_zip({{"Experiment0/RawData0.xml", "<!DOCTYPE RawData SYSTEM \"/etc/passwd\"><RawData/>"}}).bytes;

    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut short", good.bytes.substr(0, good.bytes.size() - 30), "no zip directory at the end of the archive"},
        {"a directory outside the archive", bad_directory.data, "the zip directory lies outside the archive"},
        {"a member over the cap", over_cap.data, "member Experiment0/RawData0.xml is larger than 256 MiB"},
        {"a member of an absurd ratio", absurd_ratio.data,
         "member Experiment0/RawData0.xml states a size that its compressed bytes cannot give"},
        {"a member larger than it states", wrong_size.data,
         "member Experiment0/RawData0.xml is damaged or not of the size it states"},
        {"a member that fails its CRC", wrong_crc.data, "member Experiment0/RawData0.xml fails its CRC check"},
        {"a row short of a column", short_row, "Experiment0/RawData0.xml: scan 1 has a row of 4 values, fewer than 5"},
        {"a DOCTYPE", doctype,
         "Experiment0/RawData0.xml: a document type declaration (DOCTYPE), which is not read"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(looks_like_brml(c.bytes)) << c.what;
        const ScanFile file = read_brml_file(c.bytes);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged) << c.what;
        EXPECT_EQ(file.message, c.message) << c.what;
    }
}

}  // namespace
