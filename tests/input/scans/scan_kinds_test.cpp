// The file kinds told from content: which kind each file is taken for, and
// the pattern it gives once on the grid and as a pattern value; real
// instrument files beside small made ones of each layout, and the files
// each reader must turn away.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "input/scans/scan_grid.h"
#include "input/scans/scan_kinds.h"
#include "output/header_record.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// A point limit that no scan here comes near.
constexpr std::size_t any_size = 1000000;

// This program's own header record: three F8.3 angles, a blank, a 56-character title.
std::string header(const std::string& angles, const std::string& title) {
    return angles + " " + title + std::string(56 - title.size(), ' ') + "\r\n";
}

struct KindCase {
    std::string what;
    std::string bytes;     // the file; empty: the real file `real` instead
    std::string real;      // a file of tests/data/instruments
    std::string kind;      // the kind detected
    std::size_t scan = 0;  // which scan of the file
    std::size_t scans = 1;
    std::int32_t n;
    float start, step, end, first, last;
    std::string title;     // as the header record shows it, without trailing blanks
};

// Test names show the case's description, not its bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.what; }

const std::vector<KindCase>& kind_cases() {
    static const std::vector<KindCase> cases = {
        {"real UXD, keywords then angle-count pairs", "", "BT86_.UXD", "uxd", 0, 1, 2374, 3.0f, 0.015592f,
         39.999816f, 187, 269, "BT86"},
        {"real columns, comma-separated, one header line", "", "example_ocx.xy", "columns", 0, 1, 1876, 5.0f, 0.04f,
         80.0f, 2.732f, 0.272f, "fixture"},
        {"real GSAS, STD without counter numbers", "", "A_SI3N4.XRA", "gsas", 0, 1, 5500, 10.0f, 0.02f, 119.98f, 77,
         197, "ALPHA SI3N4 40MA 4SEC STEP               7/19/1990   8:"},
        {"real GSAS, STD with counter numbers, named .raw", "", "garnet.raw", "gsas", 0, 1, 2679, 24.0f, 0.05f,
         157.9f, 162, 135, "Y3FE2(ALO4)3 RT 1.909"},
        {"real GSAS, ESD", "", "2amino.gda", "gsas", 0, 1, 16001, 6.0f, 0.002f, 38.0f, 492.1f, 1772.1f,
         "2-amino-4,5-dimethoxyacetophenone, lambda=1.149024"},
        {"real GSAS, FXYE of 49494 points", "", "11bmb_8716.fxye", "gsas", 0, 1, 49494, 0.5f, 0.00099987f, 49.986f,
         505.41741f, 265.230908f, "/home/beams/S11BM/data/jul12/11bmb_8716.mda JUL 26, 2012"},
        {"columns: commas, a header of column names", "theta,intensity\n5.0000,2.732\n5.0400,2.368\n5.0800,2.353\n",
         "", "columns", 0, 1, 3, 5.0f, 0.04f, 5.08f, 2.732f, 2.353f, "fixture"},
        {"columns: tabs, # comments, a byte-order mark", "\xEF\xBB\xBF# made by hand\n# 2theta\tI\n10\t100\n10.5\t200\n11\t300\n",
         "", "columns", 0, 1, 3, 10.0f, 0.5f, 11.0f, 100, 300, "fixture"},
        {"columns: semicolons and CR LF", "2theta;counts\r\n20.0;5\r\n20.1;6\r\n20.2;7\r\n", "", "columns", 0, 1, 3,
         20.0f, 0.1f, 20.2f, 5, 7, "fixture"},
        {"columns: decimal commas between semicolons", "2Theta;Intensity\r\n10,00;100,5\r\n10,02;120\r\n10,04;90,25\r\n",
         "", "columns", 0, 1, 3, 10.0f, 0.02f, 10.04f, 100.5f, 90.25f, "fixture"},
        {"columns: decimal commas between tabs", "10,00\t100\n10,50\t120\n", "", "columns", 0, 1, 2, 10.0f, 0.5f,
         10.5f, 100, 120, "fixture"},
        {"columns: blanks, ' and /* comments, text after a blank line ends the data",
         "' sample\n/* counts */\n  1.0   10\n  2.0   20\n\nend of data\n3.0 30\n", "", "columns", 0, 1, 2, 1.0f,
         1.0f, 2.0f, 10, 20, "fixture"},
        {"columns: printed angles rounded, within a tenth of a step", "1.000 1\n1.333 2\n1.667 3\n2.000 4\n", "",
         "columns", 0, 1, 4, 1.0f, 1.0f / 3.0f, 2.0f, 1, 4, "fixture"},
        {".xye: an error column, set aside", "# x y e\n10.00 100 10\n10.02 121 11\n10.04 144 12\n", "", "columns", 0,
         1, 3, 10.0f, 0.02f, 10.04f, 100, 144, "fixture"},
        {"ILL D1A/D2B: title, step in columns 17-24, start, monitor, counter and count fields, an end mark",
         "D1A garnet Y3Fe2(AlO4)3\n     100       0   0.050       3       0       0\n  10.000\n 100000.\n"
         " 3   162 3   178 3   15512123456 3   199 3   201 3   210 3   190 3   180 3   175\n 2   170\n   -1000\n",
         "", "ill", 0, 1, 11, 10.0f, 0.05f, 10.5f, 162, 170, "D1A garnet Y3Fe2(AlO4)3"},
        {"PSI DMC: title, lambda=, start-step-end, counts ten a line, then their errors",
         "DMC, LaB6, 1.5K\nlambda=  2.4500, T=   1.500, dT= 0.000\n  10.000   0.100  11.000, 12345.0\n"
         "  101  102  103  104  105  106  107  108  109  110\n  111\n"
         " 10.0 10.1 10.1 10.2 10.2 10.3 10.3 10.4 10.4 10.5\n 10.5\n",
         "", "psi", 0, 1, 11, 10.0f, 0.1f, 11.0f, 101, 111, "DMC, LaB6, 1.5K"},
        {"UXD of one range, counts only",
         "_FILEVERSION=1\n_SAMPLE='quartz'\n; (Data for Range number 1)\n_DRIVE='COUPLED'\n_STEPSIZE=0.02\n"
         "_STEPCOUNT=4\n_START=20.0\n_COUNTS\n 10 20\n 30\n 40\n",
         "", "uxd", 0, 1, 4, 20.0f, 0.02f, 20.06f, 10, 40, "quartz"},
        {"UXD of two ranges, first", "_FILEVERSION=2\n_SAMPLE=\"two\"\n_START=5\n_STEPSIZE=0.5\n_2THETACOUNTS\n5.0 1\n5.5 2\n"
         "_START=10\n_STEPSIZE=0.25\n_2THETACOUNTS\n10.0 7\n10.25 8\n10.5 9\n", "", "uxd", 0, 2, 2, 5.0f, 0.5f, 5.5f,
         1, 2, "two"},
        {"UXD of two ranges, second", "_FILEVERSION=2\n_SAMPLE=\"two\"\n_START=5\n_STEPSIZE=0.5\n_2THETACOUNTS\n5.0 1\n5.5 2\n"
         "_START=10\n_STEPSIZE=0.25\n_2THETACOUNTS\n10.0 7\n10.25 8\n10.5 9\n", "", "uxd", 1, 2, 3, 10.0f, 0.25f,
         10.5f, 7, 9, "two"},
        {"UDF of another program: other keywords, counts over lines",
         "SampleIdent,Corundum standard ,/\nTitle1,Example,/\nDataAngleRange,   10.0000,  10.1000,/\n"
         "ScanStepSize,    0.020,/\nScanType,CONTINUOUS,/\nRawScan\n  120,  130,  140,\n  150,  160,  170/\n",
         "", "udf", 0, 1, 6, 10.0f, 0.02f, 10.1f, 120, 170, "Corundum standard"},
        {"this program's .rit, last record filled with zeros",
         header("  10.000   0.500  11.000", "Small test pattern") +
             "     1.      2.      3.      0.      0.      0.      0.      0.\r\n",
         "", "powconv", 0, 1, 3, 10.0f, 0.5f, 11.0f, 1, 3, "Small test pattern"},
        {"this program's .uxd", header("  10.000   0.500  11.000", "Small") +
             "        1         2         3         0         0         0         0         0\r\n",
         "", "powconv", 0, 1, 3, 10.0f, 0.5f, 11.0f, 1, 3, "Small"},
        {"this program's .rig, a step printed short comes back from the range",
         header("   3.000   0.016   3.047", "Small") + "           1,           2,           3,           4\r\n",
         "", "powconv", 0, 1, 4, 3.0f, 0.0156667f, 3.047f, 1, 4, "Small"},
    };
    return cases;
}

class ScanKinds : public testing::TestWithParam<KindCase> {};

TEST_P(ScanKinds, DetectsAndReads) {
    const KindCase& c = GetParam();
    std::string bytes = c.bytes;
    if (bytes.empty()) {
        const fs::path real = fs::path(POWCONV_INSTRUMENTS_DIR) / c.real;
        bytes = read_file(real.string());
    }
    const ScanKind* kind = detect_scan_kind(bytes);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->word, c.kind);
    ScanFile file = kind->read(bytes);
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    EXPECT_FALSE(file.ambiguous);
    ASSERT_EQ(file.scans.size(), c.scans);
    Scan& scan = file.scans[c.scan];
    std::string why;
    ASSERT_EQ(settle_grid(scan, std::nullopt, any_size, why), GridOutcome::even) << why;

    const Pattern pattern = pattern_from_scan(std::move(scan), "fixture", false);
    ASSERT_EQ(pattern.n, c.n);
    EXPECT_FLOAT_EQ(pattern.start_angle, c.start);
    EXPECT_NEAR(pattern.step, c.step, 5e-5);
    EXPECT_NEAR(pattern.end_angle, c.end, 5e-4);
    EXPECT_EQ(pattern.intensity[0], c.first);
    EXPECT_EQ(pattern.intensity[pattern.n - 1], c.last);
    EXPECT_EQ(pattern.count[pattern.n - 1], static_cast<std::int32_t>(c.last));
    char title[56];
    title_cells(pattern.title, title, sizeof title);
    EXPECT_EQ(std::string(title, sizeof title), c.title + std::string(56 - c.title.size(), ' '));
    EXPECT_TRUE(pattern.error.empty()) << "no errors unless asked for";
}

INSTANTIATE_TEST_SUITE_P(Files, ScanKinds, testing::ValuesIn(kind_cases()),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// A named kind is read only when the content is of it; detection leaves the
// dialogue's kinds and every other content alone.
TEST(ScanKindsRefuse, FilesOfNoKindOrOfAnother) {
    struct Case {
        std::string what, bytes;
        std::string detected;  // empty: none
    };
    const Case cases[] = {
        {"the Siemens kind of the dialogue", "Title\n4\n10.0\n0.5\n1 2 3 4\n", ""},
        {"the Daresbury kind of the dialogue", "Title\nangle esd x counts\n10.0 0 0 1\n10.5 0 0 2\n", ""},
        {"binary bytes", std::string("\x01\x02\0\n1 2\n3 4\n", 11), ""},
        {"text without numbers", "Just words\nand more words\n", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(detect_scan_kind(c.bytes), nullptr);
        for (const ScanKind& kind : scan_kinds()) EXPECT_EQ(kind.read(c.bytes).problem, ScanFileProblem::wrong_kind) << kind.word;
    }
    // A columns file named as UXD, UDF or this program's own.
    const std::string columns = "1 10\n2 20\n";
    for (const char* word : {"uxd", "udf", "powconv"})
        EXPECT_EQ(find_scan_kind(word)->read(columns).problem, ScanFileProblem::wrong_kind) << word;
    EXPECT_EQ(find_scan_kind("UXD"), find_scan_kind("uxd"));
    EXPECT_EQ(find_scan_kind("xy"), nullptr);  // the dialogue's kind, not one of these
}

// Files of a kind that cannot be read as they are: damaged ones, the
// ambiguous text of the dialogue's XY kind, and angles off an even grid.
TEST(ScanKindsRefuse, DamagedAmbiguousAndUneven) {
    struct Case {
        std::string what, bytes, kind;
        ScanFileProblem problem;
    };
    const Case damaged[] = {
        {"UXD cut short of its _STEPCOUNT", "_START=1\n_STEPSIZE=0.1\n_STEPCOUNT=5\n_COUNTS\n1\n2\n3\n", "uxd",
         ScanFileProblem::damaged},
        {"UXD with a word among the counts", "_START=1\n_STEPSIZE=0.1\n_COUNTS\n1\n2\nthree\n", "uxd",
         ScanFileProblem::damaged},
        {"UXD counts without a step", "_START=1\n_COUNTS\n1\n2\n", "uxd", ScanFileProblem::damaged},
        {"UDF without the closing slash", "SampleIdent,x,/\nDataAngleRange,1.0,1.2,/\nScanStepSize,0.1,/\nRawScan\n1,2,3\n",
         "udf", ScanFileProblem::damaged},
        {"UDF without its angle range", "SampleIdent,x,/\nScanStepSize,0.1,/\nRawScan\n1,2,3/\n", "udf",
         ScanFileProblem::damaged},
        {".rit with a value shown as asterisks",
         header("  10.000   0.500  11.000", "x") + "     1. *******      3.      0.      0.      0.      0.      0.\r\n",
         "powconv", ScanFileProblem::damaged},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        const ScanKind* kind = detect_scan_kind(c.bytes);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->word, c.kind);
        const ScanFile file = kind->read(c.bytes);
        EXPECT_EQ(file.problem, c.problem);
        EXPECT_FALSE(file.message.empty());
    }

    // The dialogue's XY kind: a title, N, start and step, then angle-intensity lines.
    const std::string xy = "Title\n3\n10.0\n0.5\n10.0 1\n10.5 2\n11.0 3\n";
    ASSERT_EQ(detect_scan_kind(xy), find_scan_kind("columns"));
    const ScanFile ambiguous = find_scan_kind("columns")->read(xy);
    EXPECT_TRUE(ambiguous.ambiguous);

    // Angles off the straight grid by more than a tenth of a step.
    ScanFile uneven = find_scan_kind("columns")->read("1.0 10\n1.1 20\n1.5 30\n2.0 40\n");
    ASSERT_EQ(uneven.problem, ScanFileProblem::none);
    std::string why;
    Scan scan = uneven.scans[0];
    EXPECT_EQ(settle_grid(scan, std::nullopt, any_size, why), GridOutcome::uneven);
    EXPECT_NE(why.find("angle 2"), std::string::npos) << why;
    // With a new step, interpolated at the true angles onto its grid.
    scan = uneven.scans[0];
    ASSERT_EQ(settle_grid(scan, 0.25f, any_size, why), GridOutcome::regridded);
    ASSERT_EQ(scan.intensity.size(), 5u);
    EXPECT_DOUBLE_EQ(scan.start, 1.0);
    EXPECT_DOUBLE_EQ(scan.step, 0.25);
    const float expected[] = {10.0f, 23.75f, 30.0f, 35.0f, 40.0f};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(scan.intensity[k], expected[k]) << k;
    // Past a point limit of 3 the interpolation stops at the fourth point,
    // which is enough for the caller to refuse the scan.
    scan = uneven.scans[0];
    ASSERT_EQ(settle_grid(scan, 0.25f, 3, why), GridOutcome::regridded);
    EXPECT_EQ(scan.intensity.size(), 4u);
}

// Each point's error, when asked for: the file's error column where it has
// one, else the counting error; through an interpolation onto a new grid,
// the errors of the two true angles around a point weighted as its
// intensity is. Not asked for, the pattern has no errors.
TEST(ScanErrors, FromTheFileElseFromCountsOnlyWhenAsked) {
    struct Case {
        std::string what, bytes;
        std::optional<float> new_step;
        std::vector<double> variances;  // of each point's error
    };
    const Case cases[] = {
        {"an error column", "# x y e\n10.00 100 10\n10.02 121 11\n10.04 144 12\n", {}, {100, 121, 144}},
        {"no error column", "10.00 100\n10.02 0.5\n10.04 -3\n10.06 2.25\n", {}, {100, 1, 1, 2.25}},
        // At 1.25: weights 0.625 and 0.375 of the errors at 1.1 and 1.5,
        // 0.625^2 * 20 + 0.375^2 * 30; at 1.75 halves of those at 1.5 and 2.0.
        {"uneven angles regridded", "1.0 10\n1.1 20\n1.5 30\n2.0 40\n", 0.25f, {10, 12.03125, 30, 17.5, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool with_errors : {true, false}) {
            ScanFile file = find_scan_kind("columns")->read(c.bytes);
            ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
            std::string why;
            ASSERT_NE(settle_grid(file.scans[0], c.new_step, any_size, why), GridOutcome::uneven) << why;
            const Pattern pattern = pattern_from_scan(std::move(file.scans[0]), "fixture", with_errors);
            ASSERT_EQ(pattern.n, static_cast<std::int32_t>(c.variances.size()));
            if (!with_errors) {
                EXPECT_TRUE(pattern.error.empty());
                continue;
            }
            ASSERT_EQ(pattern.error.size(), c.variances.size());
            for (std::size_t i = 0; i < c.variances.size(); ++i)
                EXPECT_FLOAT_EQ(pattern.error[i], static_cast<float>(std::sqrt(c.variances[i]))) << "point " << i;
        }
    }
}

// Printed angles are rounded: an angle within a tenth of a step of the
// straight grid of the first and last is on it. 0.09 of a step off is even;
// 0.3 off is uneven, or is put on the grid of a new step.
TEST(ScanGrid, ATenthOfAStepDecidesWhatIsEven) {
    const struct {
        double off;  // of angle 3, in steps
        GridOutcome without_step, with_step;
    } cases[] = {
        {0.0, GridOutcome::even, GridOutcome::even},
        {0.09, GridOutcome::even, GridOutcome::even},
        {-0.09, GridOutcome::even, GridOutcome::even},
        {0.3, GridOutcome::uneven, GridOutcome::regridded},
    };
    for (const auto& c : cases) {
        for (const bool with_step : {false, true}) {
            Scan scan;
            scan.angle_per_point = true;
            scan.angles = {10.0, 10.5, 11.0 + c.off * 0.5, 11.5, 12.0};
            scan.intensity = {1, 2, 3, 4, 5};
            std::string why;
            const GridOutcome outcome =
                settle_grid(scan, with_step ? std::optional<float>(0.5f) : std::nullopt, any_size, why);
            EXPECT_EQ(outcome, with_step ? c.with_step : c.without_step) << c.off << (with_step ? " with" : " without");
        }
    }
}

// The wavelengths a file stores travel with its scans: XRDML's
// <usedWavelength>, UXD's _WL1, _WL2 and _WLRATIO, RAW's tube fields (at
// fixed offsets in version 3, in a metadata segment in version 4), BRML's
// and RASX's tube elements, a GSAS title's lambda=; a file that stores none
// gives none.
TEST(ScanKinds, WavelengthsTheFilesStore) {
    const struct {
        const char* real;
        std::optional<double> alpha1, alpha2, ratio;
    } cases[] = {
        {"Scan_C1.xrdml", 1.540598, 1.544426, 0.5},
        {"BT86_.UXD", 1.5406, 1.54439, 0.5},
        {"2amino.gda", 1.149024, std::nullopt, std::nullopt},
        {"Cu3Au-1.raw", 1.5406, 1.54439, 0.5},
        {"TiO2.raw", 1.5406, 1.54439, 0.5},
        {"TiOF.brml", 1.5406, 1.54439, 0.5},
        {"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx", 1.540593, 1.544414, std::nullopt},
        {"example_ocx.xy", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real);
        const fs::path real = fs::path(POWCONV_INSTRUMENTS_DIR) / c.real;
        const std::string bytes = read_file(real.string());
        const ScanKind* kind = detect_scan_kind(bytes);
        ASSERT_NE(kind, nullptr);
        const ScanFile file = kind->read(bytes);
        ASSERT_FALSE(file.scans.empty());
        const std::optional<Wavelengths>& found = file.scans[0].wavelengths;
        ASSERT_EQ(found.has_value(), c.alpha1.has_value());
        if (!found) continue;
        EXPECT_EQ(found->alpha1, *c.alpha1);
        EXPECT_EQ(found->alpha2, c.alpha2);
        EXPECT_EQ(found->ratio, c.ratio);
    }
}

}  // namespace
