#include "input/scans/asc_file.h"

#include <gtest/gtest.h>

#include <string>

#include "input/scans/scan_kinds.h"
#include "scan_fixtures.h"

namespace {

using scan_fixtures::expect_scan;

std::string group(const std::string& axis, const std::string& start, const std::string& rows,
                  const std::string& count) {
    return "*BEGIN\r\n*SCAN_AXIS    = " + axis + "\r\n*START        =  " + start +
           "\r\n*STOP        =  0\r\n*STEP         =  0.0200\r\n*COUNT        =  " + count + "\r\n" + rows +
           "*END\r\n";
}

const std::string head = "*TYPE         =  Raw\r\n*SAMPLE       =  \"quartz\"\r\n*WAVE_LENGTH1 =  1.540593\r\n"
                         "*WAVE_LENGTH2 =  1.544414\r\n";

// Every group a scan, with the file's keywords where it has none of its
// own; the wavelengths travel with each scan; a group whose axis is not
// 2-theta is refused by itself, naming the axis, and detection tells the
// kind from the content.
TEST(AscFile, GroupsAreScansWithTheFilesKeywords) {
    const std::string bytes =
        head + group("2THETA", "10.0000", " 1.2000E+02,  1.3000E+02,  1.4000E+02,  1.5000E+02\r\n", "4") +
        group("BETA", "0.0000", " 5, 6\r\n", "2") +
        "*BEGIN\r\n*SAMPLE = \"second\"\r\n*START = 20\r\n*STEP = 0.5\r\n*COUNT = 3\r\n 7, 8, 9\r\n*END\r\n*EOF\r\n";
    const ScanKind* kind = detect_scan_kind(bytes);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->word, "asc");
    const ScanFile file = read_asc_file(bytes);
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    ASSERT_EQ(file.scans.size(), 3u);
    expect_scan(file.scans[0], {"quartz", 4, 10.0, 0.02, 10.06, {120, 130, 140}, 150});
    ASSERT_TRUE(file.scans[0].wavelengths);
    EXPECT_EQ(file.scans[0].wavelengths->alpha1, 1.540593);
    EXPECT_EQ(file.scans[0].wavelengths->alpha2, 1.544414);
    EXPECT_EQ(file.scans[1].refusal, "group 2: a scan of BETA (*SCAN_AXIS), not of 2-theta");
    expect_scan(file.scans[2], {"second", 3, 20.0, 0.5, 21.0, {7, 8}, 9});
}

TEST(AscFile, DamagedFilesAreRefusedWithAReason) {
    const std::string good = head + group("2THETA", "10", " 1, 2, 3\r\n", "3");
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"no *END", good.substr(0, good.find("*END")), "the last group has no *END (the file may be cut short)"},
        {"fewer points than *COUNT", head + group("2THETA", "10", " 1, 2\r\n", "3"),
         "group 1 holds 2 points where *COUNT gives 3 (the file may be cut short)"},
        {"a word among the counts", head + group("2THETA", "10", " 1, x, 3\r\n", "3"),
         "line 11 holds something other than numbers"},
        {"no start", head + "*BEGIN\r\n*STEP = 0.02\r\n 1\r\n*END\r\n", "group 1 has no *START or *STEP"},
        {"a count beyond any whole number", head + group("2THETA", "10", " 1, 2\r\n", "3.7e75"),
         "group 1 holds 2 points where *COUNT gives 3.7e75 (the file may be cut short)"},
    };
    for (const auto& c : cases) {
        const ScanFile file = read_asc_file(c.bytes);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged) << c.what;
        EXPECT_EQ(file.message, c.message) << c.what;
    }
}

}  // namespace
