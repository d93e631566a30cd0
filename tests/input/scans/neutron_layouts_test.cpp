// The neutron layouts of a grid and then counts: FullProf's free format, the
// ILL's standard (D1A/D2B) and old D1B layouts, PSI's DMC/HRPT layout. The
// real files of each read as their kind, with what each keeps beyond the
// counts; what detection does where a first look takes one layout for
// another; and the damaged files each turns away.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "input/scans/counter_fields.h"
#include "input/scans/scan_kinds.h"
#include "input/scans/start_step_end.h"
#include "input/scans/stated_wavelength.h"
#include "scan_fixtures.h"

namespace {

using scan_fixtures::ExpectedScan;

// The grid line: a whole number of steps from start to end, within a
// thousandth of a step; anything else is no grid.
TEST(StartStepEnd, AWholeNumberOfStepsOrNoGrid) {
    const struct {
        const char* line;
        std::size_t points;  // 0: no grid
    } cases[] = {
        {"   10.000    0.050   10.500", 11},
        {"  10.000   0.100  11.000, 12345.0 monitor", 11},
        {"5 0.1 155.00004", 1501},
        {"5 0.1 155.02", 0},  // a fifth of a step over
        {"10 0 20", 0},
        {"20 0.1 10", 0},
        {"10 0.1", 0},
        {"start step end", 0},
        {"0 1e-12 1", 0},  // more points than any scan may hold
    };
    for (const auto& c : cases) {
        const std::optional<StartStepEnd> grid = start_step_end_of(c.line);
        EXPECT_EQ(grid ? grid->points : 0, c.points) << c.line;
    }
}

// Each real file of the layouts, told from its content and read: its kind,
// grid and counts, the errors it gives or its counter numbers make, and the
// wavelength it states.
TEST(NeutronLayouts, RealFilesReadAsTheirKind) {
    const struct {
        const char* file;
        const char* kind;
        ExpectedScan scan;
        float first_error, last_error;  // 0: no errors
        std::optional<double> wavelength;
    } files[] = {
        // Counts only, ten a line after the grid line; its words state 1.470 ANG.
        {"si3n4r.dat", "fullprof",
         {"SI3N4  RR     1.470 ANG    295.0 K     1999-04-22", 1700, 4.0, 0.08, 139.92, {1471, 1394, 1400}, 2225},
         0, 0, 1.470},
        // Errors of counts that two (first) and one (last) counters measured.
        {"cuf1k.dat", "ill",
         {"CuF2 M. Ain (1.5K D1A-LLB JUAN   MICHEL 27-NOV-92  10:32:00  7570 to   7587", 2758, 0.1, 0.05, 137.95,
          {4, 4, 5}, 4},
         std::sqrt(4.0f / 2), 2.0f, std::nullopt},
        // Counts normalised to a monitor of 12000 from one of 3000: four times the variance.
        {"maghem.dat", "ill",
         {"Fe3O4() 1.8876A          SOPHIE JUAN   29-MAR-94  07:58:54 10507 to  10512", 1582, 1.8, 0.1, 159.9,
          {25, 13, 16}, 157},
         static_cast<float>(std::sqrt(4.0 * 25 / 2)), static_cast<float>(std::sqrt(4.0 * 157 / 2)), std::nullopt},
        // Counter numbers of two digits that touch the counts before them.
        {"k2spo.dat", "ill",
         {"K2(DSO4)(D2PO4) T= Room Temp  l=2.343 A (Ge004).", 1691, 3.0, 0.1, 172.0, {3653, 3446, 3244}, 2595},
         static_cast<float>(std::sqrt(500000.0 / 12000.0 * 3653 / 69)),
         static_cast<float>(std::sqrt(500000.0 / 12000.0 * 2595)), std::nullopt},
        {"la.dat", "d1b",
         {"31-MAR-88 17:08:25  PUCHE JUAN  LA2NIO4.00    DILATOMETRY", 400, 18.0, 0.2, 97.8, {3147, 3147, 3255},
          4298},
         static_cast<float>(std::sqrt(3147.0)), static_cast<float>(std::sqrt(4298.0)), std::nullopt},
        // The older DMC header: the wavelength after WL:, not the 1.7037 A of the sample line.
        {"dy.dat", "psi",
         {"DY11S.DAT;1         31-MAR-1993 04:58             A1:    0.02 YTIM:  28853.", 800, 3.0, 0.1, 82.9,
          {4327, 4324, 4119}, 3765},
         69.6f, 55.2f, 1.7013},
        // DMC today: deviations filled up with nan, settings after them.
        {"DMC_578.dat", "psi", {"DMC, Unknown", 1057, 0.0, 0.125, 132.0, {16106, 14560, 13566}, 13591}, 1235.3f,
         375.2f, 2.4501},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const std::string bytes = scan_fixtures::second_set_file(f.file);
        const ScanKind* kind = nullptr;
        const ScanFile file = read_of_detected_kind(bytes, kind);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->word, f.kind);
        ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
        ASSERT_EQ(file.scans.size(), 1u);
        const Scan& scan = file.scans[0];
        scan_fixtures::expect_scan(scan, f.scan);
        if (f.first_error == 0) {
            EXPECT_TRUE(scan.error.empty());
        } else {
            ASSERT_EQ(scan.error.size(), scan.intensity.size());
            EXPECT_FLOAT_EQ(scan.error.front(), f.first_error);
            EXPECT_FLOAT_EQ(scan.error.back(), f.last_error);
        }
        ASSERT_EQ(scan.wavelengths.has_value(), f.wavelength.has_value());
        if (f.wavelength) {
            EXPECT_EQ(scan.wavelengths->alpha1, *f.wavelength);
        }
    }
}

// Where a first look takes a file for two layouts, the reading tells: the
// layout that reads it whole is its kind, and a file that two read whole is
// ambiguous and names both; named, each reads it as its own.
TEST(NeutronLayouts, ReadingTellsLayoutsThatLookAlike) {
    // Its first line a grid of 11 points, its third one of 4: as FullProf's
    // free format 4 + 3 + 4 counts, as PSI's the 4 after the third line.
    const std::string both = "0 1 10\n1 2 3 4\n0 1 3\n5 6 7 8\n";
    const ScanKind* kind = nullptr;
    ScanFile file = read_of_detected_kind(both, kind);
    EXPECT_EQ(file.problem, ScanFileProblem::ambiguous);
    EXPECT_EQ(file.message, "its content reads whole as more than one layout; name the one it is: --kind psi or "
                            "--kind fullprof");
    EXPECT_EQ(find_scan_kind("psi")->read(both).scans.at(0).intensity, (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(find_scan_kind("fullprof")->read(both).scans.at(0).intensity.size(), 11u);

    // One count more: PSI's reading finds 5 counts for its 4 points, so the
    // file is FullProf's, whose 12 points it holds.
    file = read_of_detected_kind("0 1 11\n1 2 3 4\n0 1 3\n5 6 7 8 9\n", kind);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->word, "fullprof");
    EXPECT_EQ(file.problem, ScanFileProblem::none) << file.message;

    // Neither reads it whole: the first that took it says what is wrong.
    file = read_of_detected_kind("0 1 11\n1 2 3 4\n0 1 3\n5 6 7 8 9 10\n", kind);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->word, "psi");
    EXPECT_EQ(file.problem, ScanFileProblem::damaged);
}

// Text columns of two or three numbers stay columns though their first row
// be a grid, and this program's own .rit stays its own; ten counts a line
// under a header of the same shape are FullProf's, and so are any number a
// line after a grid with a title.
TEST(NeutronLayouts, ColumnsAndOwnFilesStayTheirKind) {
    const struct {
        const char* what;
        std::string bytes;
        const char* kind;
    } cases[] = {
        {"three columns whose first row is a grid", "10.0 0.05 10.5\n10.05 120 11\n10.10 130 11\n", "columns"},
        {"three columns after two lines of text, the first row a grid",
         "sample\nangle counts error\n10.0 0.05 10.5\n10.05 120 11\n10.10 130 11\n", "columns"},
        {"this program's .rit", "  10.000   0.500  11.000 title\r\n     1.      2.      3.      0.      0.      0.      0.      0.\r\n",
         "powconv"},
        {"FullProf's free format under a header of this program's shape",
         "  10.000   0.500  14.500 title\r\n 1 2 3 4 5 6 7 8 9 10\r\n\r\n", "fullprof"},
        {"FullProf's free format, a title after the grid, three counts a line", "   4.00   0.08   4.32 title\n  1 2 3\n  4 5\n",
         "fullprof"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanKind* kind = detect_scan_kind(c.bytes);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->word, c.kind);
    }
    // Named, a layout reads its counts however many a line holds.
    const ScanFile psi = find_scan_kind("psi")->read("DMC\nlambda=2.45\n 10 1 12\n 1 2\n 3\n");
    ASSERT_EQ(psi.problem, ScanFileProblem::none) << psi.message;
    EXPECT_EQ(psi.scans.at(0).intensity, (std::vector<float>{1, 2, 3}));
    const ScanFile fullprof = find_scan_kind("fullprof")->read("10 1 12\n 1 2\n 3\n");
    ASSERT_EQ(fullprof.problem, ScanFileProblem::none) << fullprof.message;
    EXPECT_EQ(fullprof.scans.at(0).intensity, (std::vector<float>{1, 2, 3}));
}

// The wavelength a line of words states, in the ways the layouts write it.
TEST(StatedWavelength, LambdaWlOrAngstrom) {
    const struct {
        const char* words;
        std::optional<double> wavelength;
    } cases[] = {
        {"lambda=  2.45010, T=   0.000", 2.4501},
        {"DYMN6GE6 CTI, 1.7037 A, H.I, ur=1.28      WL: 1.7013", 1.7013},
        {"SI3N4  RR     1.470 ANG    295.0 K", 1.470},
        {"Fe3O4() 1.8876A          SOPHIE", 1.8876},
        {"sample 1.5 \xC3\x85", 1.5},
        {"T= 1.5K, 300 mg", std::nullopt},
        {"A sample of 2 g", std::nullopt},
        {"lambda= unknown", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(stated_wavelength(c.words), c.wavelength) << c.words;
}

// The counter number and the count may touch: the columns, not the blanks,
// tell them apart; a blank field before a filled one is no record. Each
// count's error comes of its counters and the monitors' ratio.
TEST(CounterFields, ByColumns) {
    const std::optional<CounterFields> ill = read_counter_fields("12123456 9     7", 6);
    ASSERT_TRUE(ill);
    ASSERT_EQ(ill->size, 2u);
    EXPECT_EQ(ill->count[0], 123456);
    EXPECT_EQ(ill->counters[0], 12);
    EXPECT_EQ(ill->count[1], 7);
    EXPECT_EQ(ill->counters[1], 9);
    const std::optional<CounterFields> d1b = read_counter_fields(" 1    3147 1    3255", 8);
    ASSERT_TRUE(d1b);
    EXPECT_EQ(d1b->size, 2u);
    EXPECT_EQ(d1b->count[1], 3255);
    EXPECT_FALSE(read_counter_fields(" 1   100        1   200", 6));
    EXPECT_FALSE(read_counter_fields(" 1   x00", 6));
    EXPECT_FALSE(read_counter_fields("", 6));
    // A count below 1 weighs as one count, so that no point has the error 0.
    EXPECT_FLOAT_EQ(counter_count_error(0, 2, 4.0), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(counter_count_error(9, 0, 1.0), 3.0f);
}

// Files of a layout that hold other than their grid's points, or what is
// not of the layout among them, are damaged: never cut to the grid, never
// padded. Each is a real file spoiled.
TEST(NeutronLayouts, DamagedFilesAreRefusedWithAReason) {
    const std::string si3n4r = scan_fixtures::second_set_file("si3n4r.dat");
    const std::string cuf1k = scan_fixtures::second_set_file("cuf1k.dat");
    const std::string la = scan_fixtures::second_set_file("la.dat");
    const std::string dmc = scan_fixtures::second_set_file("DMC_578.dat");
    const auto without_line = [](const std::string& bytes, const std::string& line) {
        const std::size_t at = bytes.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        return bytes.substr(0, at) + bytes.substr(at + line.size());
    };
    const auto replaced = [](std::string bytes, const std::string& from, const std::string& to) {
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    const std::string si3n4r_last = "    2715    2616    2562    2374    2339    2317    2268    2280    2227    2225\r\n";
    const struct {
        const char* what;
        const char* kind;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"free format cut short", "fullprof", without_line(si3n4r, si3n4r_last),
         "1690 numbers: neither the 1700 counts of the points from start to end nor those counts and their "
         "deviations"},
        {"free format, a count beyond the grid", "fullprof", si3n4r + "    2224\r\n",
         "1701 numbers: neither the 1700 counts of the points from start to end nor those counts and their "
         "deviations"},
        {"free format, a word among the counts", "fullprof", replaced(si3n4r, "    1242    1146", "    1242    11x6"),
         "line 3 holds '11x6', which is not a number"},
        {"ILL cut short of its -1000", "ill", without_line(cuf1k, "   -1000\r\n"),
         "cut short: no line of -1000 after the 2758 counts"},
        {"ILL, a record short of ten before others", "ill",
         without_line(cuf1k, " 2    11 2     7 2     6 2     6 2     6 2     4 2     6 2     9 2    13 2    11\r\n")
             .insert(cuf1k.find(" 2    11"), " 2    11 2     7\r\n"),
         "line 6 holds fewer than ten counts, yet more follow"},
        {"ILL, counts after the -1000", "ill", cuf1k + " 1     5\r\n", "line 282 follows the -1000 that ends the counts"},
        {"D1B cut short", "d1b", without_line(la, " 1    2962 1    3132 1    3110 1    3078 1    3231 1    3114 1    3271 1    3682 1    4298 1    4298\r\n"),
         "line 45 ends the counts after 390 of the 400 points line 5 gives"},
        {"D1B, a count beyond the point count", "d1b", replaced(la, "     -1000", " 1    4298\r\n     -1000"),
         "line 46: more than the 400 points line 5 gives"},
        {"DMC, a deviation lost", "psi", replaced(dmc, "   375.2     nan", "     nan     nan"),
         "line 215 holds 'nan', which is not a number"},
        {"DMC, a line after the settings that is not one", "psi", dmc + "  12 13 14\n",
         "line 222 is not a setting (a line with '='), yet follows the counts"},
        {"DMC, counts without their settings, cut in the deviations", "psi",
         dmc.substr(0, dmc.find("   110.2   112.8   109.0")),
         "2067 numbers: neither the 1057 counts of the points from start to end nor those counts and their "
         "deviations"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanKind* kind = nullptr;
        const ScanFile file = read_of_detected_kind(c.bytes, kind);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->word, c.kind);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged);
        EXPECT_EQ(file.message, c.message);
    }
}

}  // namespace
