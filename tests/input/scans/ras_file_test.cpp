/*
 * Tests for read_ras_file, built on RAS text assembled by two helpers rather than read from
 * fixtures. block gives one scan's header and rows, and ras wraps blocks in the data start and end
 * markers behind a UTF-8 byte-order mark. The tests check several scans read from one file,
 * wavelengths kept per block, and damaged files refused with a message.
 */
#include "input/scans/ras_file.h"

#include <gtest/gtest.h>

#include <string>

#include "scan_fixtures.h"

namespace {

using scan_fixtures::expect_scan;

// One scan block: sample name, scan axis and optional extra header lines, then the rows between
// the intensity markers, each line ending in CRLF.
std::string block(const std::string& sample, const std::string& axis, const std::string& rows,
                  const std::string& more_header = "") {
    return "*RAS_HEADER_START\r\n*FILE_SAMPLE \"" + sample + "\"\r\n*MEAS_SCAN_AXIS_X \"" + axis +
           "\"\r\n*MEAS_SCAN_AXIS_X_INTERNAL \"Omega\"\r\n" + more_header +
           "*RAS_HEADER_END\r\n*RAS_INT_START\r\n" + rows + "*RAS_INT_END\r\n";
}

std::string ras(const std::string& blocks) {
    // ras("") has markers but no block, which the reader refuses as "no scan".
    return "\xEF\xBB\xBF*RAS_DATA_START\r\n" + blocks + "*RAS_DATA_END\r\n";
}

TEST(RasFile, SeveralScansWithTheCoefficientApplied) {
    const ScanFile file = read_ras_file(ras(block("first", "TwoThetaOmega", "10.00 100 1.0\r\n10.02 110 2.5\r\n10.04 120 1\r\n") +
                                            block("second", "Omega", "1.00 5 1\r\n") +
                                            block("third", "2-Theta/Omega", "20.0 7\r\n20.5 8\r\n")));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 3u);
    // The third column multiplies each count: the second row's 110 × 2.5 gives 275.
    expect_scan(file.scans[0], {"first", 3, 10.0, 0.02, 10.04, {100, 275}, 120}, 1e-12);
    // A block scanned in Omega still takes a place in the list, as a refused scan numbered from 1.
    EXPECT_EQ(file.scans[1].refusal, "scan 2: a scan of Omega, not of 2-theta");
    // Two-column rows carry no coefficient, so the counts stand as written.
    expect_scan(file.scans[2], {"third", 2, 20.0, 0.5, 20.5, {7}, 8});
}

// Each block keeps the wavelengths of its own header; a block without them
// has none, even after one that had them.
TEST(RasFile, WavelengthsOfEachBlock) {
    const std::string tube =
        "*HW_XG_WAVE_LENGTH_ALPHA1 \"1.540593\"\r\n*HW_XG_WAVE_LENGTH_ALPHA2 \"1.544414\"\r\n"
        "*HW_XG_WAVE_LENGTH_BETA \"1.392250\"\r\n";
    const ScanFile file = read_ras_file(ras(block("a", "TwoTheta", "10.0 1\r\n10.1 2\r\n", tube) +
                                            block("b", "TwoTheta", "10.0 1\r\n10.1 2\r\n")));
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 2u);
    ASSERT_TRUE(file.scans[0].wavelengths);
    EXPECT_EQ(file.scans[0].wavelengths->alpha1, 1.540593);
    EXPECT_EQ(file.scans[0].wavelengths->alpha2, 1.544414);
    // The header gives no ratio line, so none is kept.
    EXPECT_FALSE(file.scans[0].wavelengths->ratio);
    EXPECT_FALSE(file.scans[1].wavelengths);
}

TEST(RasFile, DamagedFilesAreRefusedWithAReason) {
    const std::string good = ras(block("first", "TwoThetaOmega", "10.00 100 1.0\r\n10.02 110 1.0\r\n"));
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut in the data", good.substr(0, good.find("10.02")), "cut short in the data of a scan"},
        {"cut before its end", good.substr(0, good.find("*RAS_DATA_END")), "cut short: no *RAS_DATA_END"},
        {"a row that is not numbers", ras(block("s", "TwoTheta", "10.00 x 1\r\n")), "line 8 is not a row of numbers"},
        {"a row of four numbers", ras(block("s", "TwoTheta", "10.00 1 1 1\r\n")), "line 8 is not a row of numbers"},
        {"no scan", ras(""), "no scan"},
    };
    for (const auto& c : cases) {
        const ScanFile file = read_ras_file(c.bytes);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged) << c.what;
        EXPECT_EQ(file.message, c.message) << c.what;
    }
}

}  // namespace
