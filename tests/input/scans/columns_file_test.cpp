#include "input/scans/columns_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan_fixtures.h"

namespace {

using scan_fixtures::expect_scan;

// A header line that names the columns says which to read, in any order
// and among any others; its names are taken in any case and with their
// units or a comment's mark about them.
TEST(ColumnsFile, NamedColumnsAreReadWhereverTheyStand) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<float> errors;
    } cases[] = {
        {"a beamline's columns, with their errors",
         "# imagenum twotheta i0 intensity sigma\n1 10.00 5000 100 10\n2 10.02 5001 121 11\n3 10.04 5002 144 12\n",
         {10, 11, 12}},
        {"intensity before the angle", "Intensity 2Theta(deg)\n100 10.00\n121 10.02\n144 10.04\n", {}},
        {"four columns, the error named err", "tth counts monitor err\n10.00 100 1 10\n10.02 121 1 11\n10.04 144 1 12\n",
         {10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanFile file = read_columns_file(c.bytes);
        ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
        ASSERT_EQ(file.scans.size(), 1u);
        expect_scan(file.scans[0], {"", 3, 10.0, 0.02, 10.04, {100, 121}, 144}, 1e-9);
        EXPECT_EQ(file.scans[0].error, c.errors);
    }
}

// Without names, a line of more than three numbers cannot be read: which
// column is which is not said.
TEST(ColumnsFile, MoreThanThreeColumnsNeedTheirNames) {
    const ScanFile file = read_columns_file("a b c d\n10.00 1 2 3\n10.02 4 5 6\n");
    EXPECT_EQ(file.problem, ScanFileProblem::wrong_kind);
    EXPECT_EQ(file.message, "line 2 holds 4 numbers, not 2 or 3; a header line that names them (2theta, intensity, "
                            "esd) says which to read");
}

}  // namespace
