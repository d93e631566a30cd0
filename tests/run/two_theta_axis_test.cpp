// Nothing but 2-theta is taken for 2-theta, through the real program: files
// whose x is time of flight, channels, Q, a sample height or a pole
// figure's beta, and files read only in part, are refused with what they
// hold, by a conversion and by --info alike, and nothing is written. The
// real files of tests/data/instruments-2 that hold 2-theta convert, with
// the values their sources give; every file of that folder is one or the
// other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "input/scans/scan_fixtures.h"
#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using TwoThetaAxis = ProgramDirectory;
using Json = nlohmann::json;

ProgramResult run_with(const std::string& dir, std::vector<std::string> arguments) {
    ProgramOptions options;
    options.arguments = std::move(arguments);
    return run_program(dir, "", options);
}

// A real file of the second set, copied into the test's folder (never
// written beside the original), writable there.
void copy_real_file(const ProgramDirectory& test, const std::string& name) {
    const fs::path copy = test.path(name);
    fs::copy_file(fs::path(POWCONV_INSTRUMENTS_2_DIR) / name, copy);
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

// The names of the files in the folder, to see that a refusal wrote none.
std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A bank line of 80 columns, as GSAS writes them.
std::string bank(const std::string& words) { return words + std::string(words.size() < 80 ? 80 - words.size() : 0, ' ') + "\n"; }

// A RASX archive of one omega scan whose conditions member is spelt
// correctly, as later versions of the instrument's software spell it.
std::string rasx_omega_scan() {
    return scan_fixtures::build_zip(
               {{"Data0/Profile0.txt", "10.00\t100\t1\r\n10.02\t110\t1\r\n10.04\t120\t1\r\n"},
                {"Data0/MeasurementConditions0.xml",
                 "<?xml version=\"1.0\"?><MeasurementConditions><GeneralInformation><SampleName>rocking</SampleName>"
                 "</GeneralInformation><ScanInformation><AxisName>Omega</AxisName></ScanInformation>"
                 "</MeasurementConditions>"}})
        .bytes;
}

// Each refusal, by a conversion and by --info, with the same status and
// line, and no file written: x beyond 180 degrees of any kind, a header
// that names another axis scanned or another axis's column, a text file
// read only in part, time-of-flight GSAS banks, a RASX omega scan, and the
// real files whose x is not 2-theta, with the reason their sources give.
TEST_F(TwoThetaAxis, FilesOfAnotherAxisAreRefusedByConversionsAndInfo) {
    for (const char* name : {"wish.xye", "lamn_pol.dat", "6719.dat", "Rigaku_txt_110.TXT"}) copy_real_file(*this, name);
    std::string unread = "2theta intensity\n10.0 5\n10.1 6\n10.2 7\nsecond table\n";
    for (int i = 0; i < 20; ++i) unread += std::to_string(20 + i) + ".0 " + std::to_string(i) + "\n";
    write_file(path("beyond.gsa"), "Title\n" + bank("BANK 1 3 1 CONST 17900 100 0 0") + "       1       2       3\n");
    write_file(path("below.xy"), "-200.0 5\n-199.5 6\n-199.0 7\n");
    write_file(path("beyond.dat"), "Title\n4\n170.0\n5.0\n170.0 1\n175.0 2\n180.0 3\n185.0 4\n");
    write_file(path("height.txt"), "Scan: sample height\nScantype: \"Z\"\nUnit: mm\n-0.5 10\n0.0 12\n0.5 11\n1.0 9\n");
    write_file(path("tof.txt"), "# tof counts\n1000 5\n1010 6\n1020 7\n");
    write_file(path("q.chi"), "chi_Q chi_I\n1.0 5\n1.1 6\n1.2 7\n");
    write_file(path("unread.txt"), unread);
    write_file(path("slog.fxye"), "SLOG in FXYE\n" + bank("BANK 1 3 3 SLOG 1000.0 1010.0 0.005 0 FXYE") +
                                      "  1000.0   100.0    10.0\n  1005.0   101.0    10.0\n  1010.0   102.0    10.0\n");
    write_file(path("rocking.rasx"), rasx_omega_scan());
    const std::string beyond = ", beyond the 180 degrees of any 2-theta angle: time of flight or channel numbers, likely, "
                               "not 2-theta";
    const std::string slog = "bank 1 is a SLOG bank (time of flight, not a 2-theta scan of constant step)";
    const struct {
        std::string name;
        std::int64_t status;
        std::string message;
    } cases[] = {
        {"beyond.gsa", 115, "its x runs from 179 to 181" + beyond},
        {"below.xy", 115, "its x runs from -200 to -199" + beyond},
        {"beyond.dat,xy", 115, "its x runs from 170 to 185" + beyond},
        {"height.txt", 115, "its header line 'Scantype: \"Z\"' says the axis scanned is Z, not 2-theta"},
        {"tof.txt", 115, "column 1, headed 'tof', holds time of flight, not 2-theta, and no column is headed as 2-theta"},
        {"q.chi", 115, "column 1, headed 'chi_Q', holds Q, not 2-theta, and no column is headed as 2-theta"},
        {"unread.txt", 113, "damaged columns file: its data end after 3 points, though it holds 23 lines of numbers"},
        {"slog.fxye", 115, slog},
        {"rocking.rasx", 115, "scan 1: a scan of Omega, not of 2-theta"},
        {"wish.xye", 115, "its x runs from 9001.083 to 100009.96" + beyond},
        {"lamn_pol.dat", 115, "its x runs from 2000.761 to 19473.508" + beyond},
        {"6719.dat", 115,
         "no scan can be converted; scan 1: bank 1 is a TIME_MAP bank (time of flight, not a 2-theta scan of "
         "constant step)"},
        {"Rigaku_txt_110.TXT", 115, "its header line 'ScanningMode,Beta' says the axis scanned is beta, not 2-theta"},
    };
    const std::vector<std::string> inputs = files_in(dir);
    for (const auto& c : cases) {
        const std::string file = c.name.substr(0, c.name.find(','));
        for (const char* mode : {"", "--info", "--json"}) {
            SCOPED_TRACE(c.name + " " + mode);
            std::vector<std::string> arguments{c.name};
            if (*mode != '\0') arguments.insert(arguments.begin(), "--info");
            if (std::string(mode) == "--json") arguments.insert(arguments.begin() + 1, "--json");
            const ProgramResult r = run_with(dir, arguments);
            EXPECT_EQ(r.exit_status, c.status);
            EXPECT_EQ(r.err, "powconv: " + file + ": " + c.message + text_line_end);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(files_in(dir), inputs);
        }
    }
}

// The real files of the second set that hold 2-theta: the neutron layouts,
// a powder CIF of dotted names and a DASH .xye whose first line is the
// wavelength, each with its kind, points, grid, first and last values and
// wavelength as its source gives them, shown by --info and converted. With
// the files refused above, they are every file of the folder.
TEST_F(TwoThetaAxis, RealFilesOfTheSecondSetConvert) {
    const struct {
        const char* name;
        const char* kind;
        int points;
        double start, step, end;
        double wavelength;  // 0: the file states none
        bool errors;        // the file gives the errors, or counter numbers to weigh the counts by
        const char* first_record;  // of the .xye written: values held in single precision, in their shortest text
        const char* last_record;
    } cases[] = {
        {"d1a_edb.cif", "cif", 2910, 10, 0.05, 155.45, 1.91, true, "10.00000 220 14.8324", "155.45000 326 18.0555"},
        {"Tutorial_03.xye", "columns", 4800, 8.01, 0.01, 56.0, 1.5285, true, "8.01000 2085.516 40.0839",
         "56.00000 1062.9371 33.8165"},
        // The errors of counts alone are the square roots of the counts.
        {"si3n4r.dat", "fullprof", 1700, 4.0, 0.08, 139.92, 1.47, false, "4.00000 1471 38.35362",
         "139.92000 2225 47.169907"},
        // A count's error: sqrt(count / counters), times the ratio of the
        // monitors where line 4 gives two (k2spo.dat's 500000 and 12000).
        {"cuf1k.dat", "ill", 2758, 0.1, 0.05, 137.95, 0, true, "0.10000 4 1.4142135", "137.95000 4 2"},
        {"maghem.dat", "ill", 1582, 1.8, 0.1, 159.9, 0, true, "1.8000 25 7.071068", "159.9000 157 17.720045"},
        {"k2spo.dat", "ill", 1691, 3.0, 0.1, 172.0, 0, true, "3.0000 3653 46.9672", "172.0000 2595 328.82367"},
        {"la.dat", "d1b", 400, 18.0, 0.2, 97.8, 0, true, "18.0000 3147 56.09813", "97.8000 4298 65.559135"},
        {"dy.dat", "psi", 800, 3.0, 0.1, 82.9, 1.7013, true, "3.0000 4327 69.6", "82.9000 3765 55.2"},
        {"DMC_578.dat", "psi", 1057, 0.0, 0.125, 132.0, 2.4501, true, "0.0000 16106 1235.3",
         "132.0000 13591 375.2"},
    };
    std::vector<std::string> named{"wish.xye", "lamn_pol.dat", "6719.dat", "Rigaku_txt_110.TXT"};
    for (const auto& c : cases) named.push_back(c.name);
    for (const auto& entry : fs::directory_iterator(POWCONV_INSTRUMENTS_2_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "SOURCES.md") {
            EXPECT_NE(std::find(named.begin(), named.end(), name), named.end()) << name << " is in no table here";
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        copy_real_file(*this, c.name);
        const ProgramResult info = run_with(dir, {"--info", "--json", c.name});
        ASSERT_EQ(info.exit_status, 0) << info.err;
        EXPECT_EQ(info.err, "");
        const Json shown = Json::parse(info.out);
        EXPECT_EQ(shown["kind"], c.kind);
        ASSERT_EQ(shown["scans"].size(), 1u);
        const Json& scan = shown["scans"][0];
        EXPECT_EQ(scan["points"], c.points);
        EXPECT_NEAR(scan["start"].get<double>(), c.start, 1e-5);
        EXPECT_NEAR(scan["step"].get<double>(), c.step, 1e-7);
        EXPECT_NEAR(scan["end"].get<double>(), c.end, 1e-4);
        if (c.wavelength != 0) {
            EXPECT_EQ(scan["wavelength"]["alpha1"], c.wavelength);
            EXPECT_EQ(scan["wavelength"]["source"], "file");
        } else {
            EXPECT_TRUE(scan["wavelength"].is_null()) << scan["wavelength"];
        }
        EXPECT_EQ(scan["error_column"], c.errors);

        const ProgramResult converted = run_with(dir, {"-q", "-F", "xye", "-d", "out", c.name});
        ASSERT_EQ(converted.exit_status, 0) << converted.err;
        const std::string xye = read_file(path("out/" + fs::path(c.name).stem().string() + ".xye"));
        EXPECT_EQ(xye.substr(0, xye.find("\r\n")), c.first_record);
        const std::string last = xye.substr(0, xye.size() - 2);
        EXPECT_EQ(last.substr(last.rfind("\r\n") + 2), c.last_record);
    }
}

// A GSAS bank holds the points its BANK line counts: the records after them
// are passed over, and --info says how many on the error stream, the file
// shown whole; a conversion converts it as GSAS-II reads it.
TEST_F(TwoThetaAxis, GsasRecordsAfterABanksPointsAreCountedByInfo) {
    write_file(path("repeated.gsa"), "Title\n" + bank("BANK 1 4 1 CONST 1000 2 0 0") +
                                         "       1       2       3       4\n       1       2       3       4\n" +
                                         bank("BANK 2 2 1 CONST 2000 2 0 0") + "       5       6\n");
    const ProgramResult info = run_with(dir, {"--info", "repeated.gsa"});
    EXPECT_EQ(info.exit_status, 0);
    EXPECT_EQ(info.err, "powconv: repeated.gsa: bank 1: 1 record after its 4 points passed over (a bank holds the "
                        "points its BANK line counts)" + text_line_end);
    EXPECT_NE(info.out.find("  points: 4" + text_line_end), std::string::npos) << info.out;
    const ProgramResult converted = run_with(dir, {"-q", "repeated.gsa"});
    EXPECT_EQ(converted.exit_status, 0);
    EXPECT_EQ(converted.err, "");
    EXPECT_TRUE(path_exists(path("repeated_1.rit")));
    EXPECT_TRUE(path_exists(path("repeated_2.rit")));
}

}  // namespace
