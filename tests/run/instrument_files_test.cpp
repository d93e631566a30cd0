// Files of the kinds told from content, converted through the real program:
// any name, the kind recognised or named, one set of files per scan, the
// program's own outputs read back byte for byte, and every refusal ending
// with its status, its one line and no file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "input/instrument_parameters.h"
#include "input/scans/cif_file.h"
#include "input/scans/gsas_file.h"
#include "input/scans/scan_fixtures.h"
#include "support/exit_status.h"
#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using InstrumentFiles = ProgramDirectory;

const char* const extensions[] = {".rit", ".uxd", ".rig", ".udf"};

ProgramResult run_with(const std::string& dir, std::vector<std::string> arguments) {
    ProgramOptions options;
    options.arguments = std::move(arguments);
    return run_program(dir, "", options);
}

const std::string columns_file = "theta,intensity\n5.0000,2\n5.0400,3\n5.0800,4\n";
// The dialogue's XY kind, which text columns after a point count resemble.
const std::string xy_kind_file = "Title\n3\n5.0\n0.04\n5.00 2\n5.04 3\n5.08 4\n";
const std::string two_range_uxd =
    "_FILEVERSION=2\n_SAMPLE='two'\n_START=5\n_STEPSIZE=0.5\n_2THETACOUNTS\n5.0 1\n5.5 2\n"
    "_START=10\n_STEPSIZE=0.25\n_2THETACOUNTS\n10.0 7\n10.25 8\n10.5 9\n";

// The real files of tests/data/instruments, copied into the test's own
// folder with no kind given: each converts, named on the line it gets. (Where
// names are told apart without regard to case, BT86_.uxd would be the input
// itself: the files go to a folder of their own.)
TEST_F(InstrumentFiles, RealFilesConvertWithoutAKind) {
    const fs::path real(POWCONV_INSTRUMENTS_DIR);
    // The copies may be written and removed, whatever their folder allows.
    for (const char* name : {"BT86_.UXD", "example_ocx.xy"}) {
        fs::copy_file(real / name, path(name));
        fs::permissions(path(name), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    fs::create_directories(path("out"));
    const ProgramResult r = run_with(dir, {"-d", "out", "-F", "rit,uxd,rig,udf,xy", "example_ocx.xy", "BT86_.UXD"});
    // BT86's step of 0.015592 prints as 0.016 in the fixed layouts' headers:
    // read back, its last point would lie a degree from its angle. Those
    // layouts are left out; its columns are written.
    EXPECT_EQ(r.exit_status, 121) << r.err;
    EXPECT_EQ(r.out,
              "example_ocx.xy: columns, 1876 points, from 5.000 to 80.000 by 0.040: out/example_ocx.rit out/example_ocx.uxd "
              "out/example_ocx.rig out/example_ocx.udf out/example_ocx.xy" + text_line_end +
              "BT86_.UXD: uxd, 2374 points, from 3.000 to 39.999817 by 0.015592: out/BT86_.xy" + text_line_end);
    EXPECT_EQ(r.err, "powconv: BT86_.UXD: not written as .rit .uxd .rig .udf: their headers print start and step as "
                     "3.000 and 0.016 (for 3 and 0.015592), which puts the last of 2374 points 0.968 degrees from "
                     "its angle; --step 0.016 puts the scan on a grid they hold, or -F xy,xye writes the columns "
                     "only" + text_line_end +
                     "powconv: 2 names: 1 converted, 1 partly converted (the first with status 121), 0 failed" +
                     text_line_end);
    EXPECT_FALSE(path_exists(path("out/BT86_.rit")));
    EXPECT_EQ(read_file(path("out/example_ocx.uxd")).substr(0, 40), "   5.000   0.040  80.000 example_ocx    ");
    // A synchrotron scan of 49494 points whose step of 0.00099987 prints
    // as 0.001: the fixed layouts are left out, the columns written.
    fs::copy_file(real / "11bmb_8716.fxye", path("11bmb_8716.fxye"));
    fs::permissions(path("11bmb_8716.fxye"), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    const ProgramResult fine = run_with(dir, {"-F", "rit,uxd,rig,udf,xy,xye", "11bmb_8716.fxye"});
    EXPECT_EQ(fine.exit_status, 121);
    EXPECT_EQ(fine.out, "11bmb_8716.fxye: gsas, 49494 points, from 0.500 to 49.986435 by 0.0009998673: 11bmb_8716.xy "
                        "11bmb_8716.xye" + text_line_end);
    EXPECT_NE(fine.err.find("which puts the last of 49494 points 0.00657 degrees from its angle; --step 0.001 puts"),
              std::string::npos)
        << fine.err;
    EXPECT_FALSE(path_exists(path("11bmb_8716.rit")));
    // On the grid the suggestion gives, all four are written; it ends at
    // its last point within the scan, 3 + 2312 x 0.016.
    const ProgramResult regridded = run_with(dir, {"-q", "-d", "out", "-s", "0.016", "BT86_.UXD"});
    EXPECT_EQ(regridded.exit_status, 0) << regridded.err;
    EXPECT_EQ(read_file(path("out/BT86_.rit")).substr(0, 30), "   3.000   0.016  39.992 BT86 ");
}

// The wavelengths each reader keeps, from real files and made ones, reach
// the .instprm and the .cif written; --wavelength wins over them. Both files
// are read back by this program's readers. A pair without its ratio gets
// the usual one of K-alpha, 0.5, in the .instprm, which must hold one; the
// .cif gives it as unknown.
TEST_F(InstrumentFiles, WavelengthsOfEachReaderReachInstprmAndCif) {
    const fs::path real(POWCONV_INSTRUMENTS_DIR);
    for (const char* name : {"BT86_.UXD", "2amino.gda", "Scan_C1.xrdml", "11bmb_8716.fxye", "11bmb_8716.prm",
                             "Cu3Au-1.raw", "TiO2.raw", "TiOF.brml",
                             "JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx"}) {
        fs::copy_file(real / name, path(name));
        fs::permissions(path(name), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    write_file(path("made.cif"),
               "data_made\nloop_\n_diffrn_radiation_wavelength\n_diffrn_radiation_wavelength_wt\n1.5406 1.0\n"
               "1.5444 0.48\n_pd_meas_2theta_range_min 10\n_pd_meas_2theta_range_inc 0.02\nloop_\n"
               "_pd_meas_counts_total\n1\n2\n3\n");
    write_file(path("made.asc"), "*TYPE = RAS_ASC\n*BEGIN\n*START = 10\n*STEP = 0.02\n*COUNT = 3\n*WAVE_LENGTH1 = 1.788965\n"
                                 "*WAVE_LENGTH2 = 1.792850\n1, 2, 3\n*END\n*EOF\n");
    write_file(path("made.ras"), "*RAS_DATA_START\r\n*RAS_HEADER_START\r\n*FILE_SAMPLE \"m\"\r\n"
                                 "*MEAS_SCAN_AXIS_X \"TwoTheta\"\r\n*HW_XG_WAVE_LENGTH_ALPHA1 \"1.540593\"\r\n"
                                 "*HW_XG_WAVE_LENGTH_ALPHA2 \"1.544414\"\r\n*RAS_HEADER_END\r\n*RAS_INT_START\r\n"
                                 "10.0 1\r\n10.1 2\r\n*RAS_INT_END\r\n*RAS_DATA_END\r\n");
    write_file(path("made.psi"), "HRPT, Si standard\nlambda=  1.8857, T= 300.0\n  5.000  0.500  7.000\n 1 2 3 4 5\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string base;
        Wavelengths expected;
    };
    const Case cases[] = {
        {{"BT86_.UXD"}, "BT86_", stored_wavelengths(1.5406, 1.54439, 0.5)},
        {{"Cu3Au-1.raw"}, "Cu3Au-1", stored_wavelengths(1.5406, 1.54439, 0.5)},
        {{"TiO2.raw"}, "TiO2", stored_wavelengths(1.5406, 1.54439, 0.5)},
        {{"TiOF.brml"}, "TiOF", stored_wavelengths(1.5406, 1.54439, 0.5)},
        {{"JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001.rasx"}, "JO_KL_16_ZF_3_60deg_0.02step_12degpermin_001",
         stored_wavelengths(1.540593, 1.544414)},
        {{"made.ras"}, "made", stored_wavelengths(1.540593, 1.544414)},
        {{"made.psi"}, "made", stored_wavelengths(1.8857)},
        {{"2amino.gda"}, "2amino", stored_wavelengths(1.149024)},
        {{"Scan_C1.xrdml"}, "Scan_C1", stored_wavelengths(1.540598, 1.544426, 0.5)},
        {{"11bmb_8716.fxye"}, "11bmb_8716", stored_wavelengths(0.413259)},
        {{"made.cif"}, "made", stored_wavelengths(1.5406, 1.5444, 0.48)},
        {{"made.asc"}, "made", stored_wavelengths(1.788965, 1.792850)},
        {{"--wavelength", "mo", "BT86_.UXD"}, "BT86_", stored_wavelengths(0.709319, 0.713609, 0.5)},
        {{"--wavelength", "0.1234", "Scan_C1.xrdml"}, "Scan_C1", stored_wavelengths(0.1234)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back() + " " + c.arguments.front());
        fs::remove_all(path("out"));
        std::vector<std::string> arguments{"-q", "-d", "out", "-F", "instprm,cif"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramResult r = run_with(dir, arguments);
        ASSERT_EQ(r.exit_status, 0) << r.err;
        const std::optional<Wavelengths> instprm =
            parameter_file_wavelengths(read_file(path("out/" + c.base + ".instprm")));
        const ScanFile cif = read_cif_file(read_file(path("out/" + c.base + ".cif")));
        ASSERT_EQ(cif.problem, ScanFileProblem::none) << cif.message;
        const std::optional<double> usual_ratio =
            c.expected.alpha2 ? std::optional<double>(c.expected.ratio.value_or(0.5)) : std::nullopt;
        const struct {
            const std::optional<Wavelengths>& read;
            std::optional<double> ratio;
        } files[] = {{instprm, usual_ratio}, {cif.scans.at(0).wavelengths, c.expected.ratio}};
        for (const auto& file : files) {
            ASSERT_TRUE(file.read.has_value());
            EXPECT_EQ(file.read->alpha1, c.expected.alpha1);
            EXPECT_EQ(file.read->alpha2, c.expected.alpha2);
            if (file.ratio) {
                ASSERT_TRUE(file.read->ratio.has_value());
                EXPECT_DOUBLE_EQ(*file.read->ratio, *file.ratio);
            } else {
                EXPECT_FALSE(file.read->ratio.has_value());
            }
        }
    }
}

// A .gsa with its .instprm, read again, gives the same wavelengths (from the
// parameter file beside it, which the .gsa names) and the same points (its
// errors are to the seven columns of its fields, the values whole counts).
TEST_F(InstrumentFiles, GsasWithItsParameterFileReadsBack) {
    const fs::path real(POWCONV_INSTRUMENTS_DIR);
    fs::copy_file(real / "Cu3Au-1.raw", path("Cu3Au-1.raw"));
    fs::permissions(path("Cu3Au-1.raw"), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    const ProgramResult first =
        run_with(dir, {"-d", "one", "-F", "gsas,instprm,xy", "--wavelength", "Cu", "Cu3Au-1.raw"});
    ASSERT_EQ(first.exit_status, 0) << first.err;
    EXPECT_EQ(first.out, "Cu3Au-1.raw: raw, 3901 points, from 22.000 to 100.000 by 0.020: one/Cu3Au-1.xy "
                         "one/Cu3Au-1.gsa one/Cu3Au-1.instprm" + text_line_end);
    const std::string gsa = read_file(path("one/Cu3Au-1.gsa"));
    EXPECT_EQ(gsa.substr(82, 82), "Instrument parameter file:Cu3Au-1.instprm" + std::string(39, ' ') + "\r\n");
    const ProgramResult again = run_with(dir, {"-q", "-d", "two", "-F", "instprm,xy", "one/Cu3Au-1.gsa"});
    ASSERT_EQ(again.exit_status, 0) << again.err;
    EXPECT_EQ(read_file(path("two/Cu3Au-1.instprm")), read_file(path("one/Cu3Au-1.instprm")));
    EXPECT_EQ(read_file(path("two/Cu3Au-1.xy")), read_file(path("one/Cu3Au-1.xy")));
}

// The errors a GSAS STD bank's counter numbers give reach every file that
// carries errors: garnet.raw's 137 over 9 counters at 72.5 degrees has the
// error 3.90 in the .xye, the .gsa and the .cif (not 11.70, the error of a
// count of 137), and the plot's band of errors is drawn from them: it is not
// the band of the same counts of one counter each.
TEST_F(InstrumentFiles, GsasCounterErrorsReachEveryFileOfErrors) {
    const std::string garnet = read_file((fs::path(POWCONV_INSTRUMENTS_DIR) / "garnet.raw").string());
    write_file(path("garnet.raw"), garnet);
    // The same counts, each of one counter: blanks where the numbers stood.
    std::string single = garnet;
    for (std::size_t line = single.find('\n', single.find('\n') + 1) + 1; line < single.size();
         line = single.find('\n', line) + 1) {
        for (std::size_t field = 0; field < 10 && line + 8 * field + 2 <= single.size(); ++field)
            if (single[line + 8 * field] != '\r') single.replace(line + 8 * field, 2, "  ");
        if (single.find('\n', line) == std::string::npos) break;
    }
    write_file(path("single.raw"), single);
    const ProgramResult r =
        run_with(dir, {"-q", "-F", "xye,gsas,cif,svg", "--wavelength", "1.909", "garnet.raw", "single.raw"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::string xye = read_file(path("garnet.xye"));
    EXPECT_NE(xye.find("\r\n72.50000 137 3.9015667\r\n"), std::string::npos);
    EXPECT_NE(read_file(path("single.xye")).find("\r\n72.50000 137 11.7046995\r\n"), std::string::npos);
    for (const char* written : {"garnet.gsa", "garnet.cif"}) {
        const std::string text = read_file(path(written));
        const ScanFile file = std::string(written).ends_with(".gsa") ? read_gsas_file(text) : read_cif_file(text);
        ASSERT_EQ(file.problem, ScanFileProblem::none) << written << ": " << file.message;
        ASSERT_EQ(file.scans.at(0).error.size(), 2679u) << written;
        EXPECT_EQ(file.scans[0].intensity[970], 137.0f) << written;
        EXPECT_NEAR(file.scans[0].error[970], 3.9016, 0.01) << written;
    }
    const auto error_band = [&](const char* name) {
        const std::string svg = read_file(path(name));
        const std::size_t at = svg.find("<path id=\"errors\"");
        return at == std::string::npos ? std::string() : svg.substr(at, svg.find('>', at) - at);
    };
    EXPECT_FALSE(error_band("garnet.svg").empty());
    EXPECT_NE(error_band("garnet.svg"), error_band("single.svg"));
}

// What the program writes, it reads back: the files of a run whose
// intensities are whole numbers come again, byte for byte, from any one of
// its .rit, .uxd and .rig; from its .udf, which keeps eight characters of the
// title, the .udf comes again and the others below their header record.
TEST_F(InstrumentFiles, OwnOutputsReadBackByteForByte) {
    for (const char* name : {"sample.dat", "sample_xy.dat", "sample_dbw.dat"})
        fs::copy_file(fs::path(POWCONV_EXAMPLES_DIR) / name, path(name));
    ASSERT_EQ(run_with(dir, {"-q", "-s", "0.04", "sample,siemens", "sample_xy,xy", "sample_dbw,daresbury"}).exit_status,
              0);
    // Their .uxd counts are whole numbers: the run that converts them is the one to read back.
    fs::create_directories(path("whole"));
    ASSERT_EQ(run_with(dir, {"-q", "-d", "whole", "sample.uxd", "sample_xy.uxd", "sample_dbw.uxd"}).exit_status, 0);
    for (const char* base : {"sample", "sample_xy", "sample_dbw"})
        for (const char* read_back : extensions) {
            SCOPED_TRACE(std::string(base) + read_back);
            fs::remove_all(path("again"));
            fs::create_directories(path("again"));
            const ProgramResult r = run_with(dir, {"-q", "-d", "again", std::string("whole/") + base + read_back});
            ASSERT_EQ(r.exit_status, 0) << r.err;
            for (const char* written : extensions) {
                const std::string original = read_file(path(std::string("whole/") + base + written));
                const std::string again = read_file(path(std::string("again/") + base + written));
                if (std::string(read_back) == ".udf" && std::string(written) != ".udf")
                    EXPECT_EQ(again.substr(again.find('\n')), original.substr(original.find('\n'))) << written;
                else
                    EXPECT_EQ(again, original) << written;
            }
        }
}

// No output may overwrite a file the run reads, in any spelling; the input
// stays as it was and -d is suggested.
TEST_F(InstrumentFiles, AnInputIsNeverOverwritten) {
    write_file(path("a.dat"), columns_file);
    ASSERT_EQ(run_with(dir, {"-q", "a.dat"}).exit_status, 0);
    const std::string rit = read_file(path("a.rit"));
    fs::create_directories(path("sub"));
    struct Case {
        std::vector<std::string> arguments;
        std::string refused;  // the file named in the report
        std::string output;   // the output it would have overwritten
        std::string input;    // the input it is, as named
    };
    const std::vector<Case> cases = {
        {{"a.rit"}, "a.rit", "a.rit", "a.rit"},
        {{"sub/../a.rit"}, "sub/../a.rit", "sub/../a.rit", "sub/../a.rit"},
        {{"-d", ".", "a.rit"}, "a.rit", "./a.rit", "a.rit"},
        {{"-d", "sub/..", "a.rit,powconv"}, "a.rit", "sub/../a.rit", "a.rit"},
        {{"-a", "a.rit", "-w", "1,1,1", "-d", ".", "a.dat"}, "a.dat", "./a.rit", "a.rit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramResult r = run_with(dir, c.arguments);
        EXPECT_EQ(r.exit_status, 117);
        EXPECT_EQ(r.err, "powconv: " + c.refused + ": its output " + c.output + " would overwrite " + c.input +
                             ", a file this run reads; nothing was written; -d DIR writes the outputs elsewhere" +
                             text_line_end);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(read_file(path("a.rit")), rit);
    }
#ifndef _WIN32
    // A folder that is a link back to the input's own.
    fs::create_directory_symlink(".", path("here"));
    const ProgramResult linked = run_with(dir, {"-d", "here", "a.rit"});
    EXPECT_EQ(linked.exit_status, 117);
    EXPECT_NE(linked.err.find("its output here/a.rit would overwrite"), std::string::npos) << linked.err;
#endif
    // Elsewhere, the same file converts.
    const ProgramResult r = run_with(dir, {"-d", "sub", "a.rit"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "a.rit: powconv, 3 points, from 5.000 to 5.080 by 0.040: sub/a.rit sub/a.uxd sub/a.rig sub/a.udf" + text_line_end);
    EXPECT_EQ(read_file(path("sub/a.rit")), rit);
}

// -k names a kind and is checked: a file of another kind is refused, not
// misread, and said what its content is; the text that detection finds
// ambiguous is read when named.
TEST_F(InstrumentFiles, KindNamedIsForcedAndChecked) {
    write_file(path("scan.xy"), xy_kind_file);
    struct Case {
        std::vector<std::string> arguments;
        std::int64_t status;
        std::string out_or_err;
    };
    const std::vector<Case> cases = {
        {{"scan.xy"}, 112,
         "powconv: scan.xy: ambiguous: text columns after a line of a single number, which may also be a point "
         "count of the xy or siemens kind; give --kind columns, or the kind it is" + text_line_end},
        {{"-k", "columns", "scan.xy"}, 0, "scan.xy: columns, 3 points, from 5.000 to 5.080 by 0.040: scan.rit scan.uxd scan.rig scan.udf" + text_line_end},
        {{"scan.xy,xy"}, 0, "scan.xy: xy, 3 points, from 5.000 to 5.080 by 0.040: scan.rit scan.uxd scan.rig scan.udf" + text_line_end},
        {{"-k", "uxd", "scan.xy"}, 111,
         "powconv: scan.xy: not of the kind uxd: no UXD keyword line; its content is of the kind xy" + text_line_end},
        {{"scan.xy,UDF"}, 111,
         "powconv: scan.xy: not of the kind udf: no UDF keyword records and RawScan; its content is of the kind xy" +
             text_line_end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        for (const char* ext : extensions) fs::remove(path(std::string("scan") + ext));
        const ProgramResult r = run_with(dir, c.arguments);
        EXPECT_EQ(r.exit_status, c.status);
        EXPECT_EQ(c.status == 0 ? r.out : r.err, c.out_or_err);
        EXPECT_EQ(path_exists(path("scan.rit")), c.status == 0);
    }
}

// A kind forced with -k or ,KIND is checked against the file's layout, the
// dialogue's three kinds too: a file of another layout is refused with what
// did not fit and what its content is, never converted in part or empty;
// and a file of many lines of numbers that gives fewer than two points is
// refused whatever its kind. Nothing is written.
TEST_F(InstrumentFiles, AForcedKindIsCheckedAgainstTheLayout) {
    const fs::path real(POWCONV_INSTRUMENTS_DIR);
    for (const char* name : {"example_ocx.xy", "Cu3Au-1.raw"}) {
        fs::copy_file(real / name, path(name));
        fs::permissions(path(name), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    fs::copy_file(fs::path(POWCONV_EXAMPLES_DIR) / "sample.dat", path("sample.dat"));
    // An instrument's .xy export: the real file's points, two columns a
    // line, no header.
    const std::string ocx = read_file(path("example_ocx.xy"));
    std::string export_xy = ocx.substr(ocx.find('\n') + 1);
    for (char& c : export_xy)
        if (c == ',') c = ' ';
    write_file(path("export.xy"), export_xy);
    write_file(path("more.dat"), "More than it says\n2\n10.0\n0.5\n10.0 1\n10.5 2\n11.0 3\n");
    write_file(path("half.dat"), "Half\n2.5\n10.0\n0.5\n1 2 3\n");
    std::string ended = "One record\nangle esd x counts\n10.0 0 0 1\nEND\n";
    for (int i = 1; i <= 6; ++i) ended += std::to_string(10 + i) + ".0 0 0 5\n";
    write_file(path("ended.dat"), ended);
    std::string wider = "10.00 1\n";
    for (int i = 1; i <= 6; ++i) wider += "10." + std::to_string(i) + " 5 1\n";
    write_file(path("wider.txt"), wider);
    // A grid line, then rows of two: one point read of three lines.
    write_file(path("grid.dat"), "10 0.1 10.3\n1 2\n3 4\n");
    struct Case {
        std::vector<std::string> arguments;
        std::int64_t status;
        std::string message;
    };
    const std::string columns = "; its content is of the kind columns";
    const Case cases[] = {
        {{"-k", "xy", "-F", "xy", "-d", "out", "export.xy"}, 111,
         "export.xy: not of the kind xy: line 2 (the point count) holds 2 values, not one number" + columns},
        {{"-k", "1", "example_ocx.xy"}, 111,
         "example_ocx.xy: not of the kind daresbury: its records run over lines (line 3 holds 2 values, where a "
         "daresbury record holds 4 on a line: angle x x intensity)" + columns},
        {{"-k", "daresbury", "-F", "xy", "Cu3Au-1.raw"}, 111,
         "Cu3Au-1.raw: not of the kind daresbury: not a text file; its content is of the kind raw"},
        {{"example_ocx.xy,siemens"}, 111,
         "example_ocx.xy: not of the kind siemens: line 2 (the point count) holds 2 values, not one number" + columns},
        {{"-k", "raw", "example_ocx.xy"}, 111, "example_ocx.xy: not of the kind raw: not a RAW file" + columns},
        {{"sample.dat,xy"}, 111,
         "sample.dat: not of the kind xy: line 5 holds 8 values, where an xy record holds 2 (angle intensity); its "
         "content is of the kind siemens"},
        {{"more.dat,xy"}, 111,
         "more.dat: not of the kind xy: line 7 holds numbers after the 2 records its point count gives (a file that "
         "holds more than its header says)" + columns},
        {{"half.dat,2"}, 111,
         "half.dat: not of the kind siemens: line 2 (the point count) holds 2.5, not a whole number of points" +
             columns},
        {{"ended.dat,daresbury"}, 111,
         "ended.dat: not of the kind daresbury: its data end after 1 point, though it holds 7 lines of numbers; its "
         "content is of no kind known"},
        {{"wider.txt"}, 113, "wider.txt: damaged columns file: its data end after 1 point, though it holds 7 lines of numbers"},
        {{"grid.dat"}, 113, "grid.dat: damaged columns file: its data end after 1 point, though it holds 3 lines of numbers"},
        {{"-k", "columns", "wider.txt"}, 111,
         "wider.txt: not of the kind columns: its data end after 1 point, though it holds 7 lines of numbers; its "
         "content is of no kind known"},
    };
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> inputs = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProgramResult r = run_with(dir, c.arguments);
        EXPECT_EQ(r.exit_status, c.status);
        EXPECT_EQ(r.err, "powconv: " + c.message + text_line_end);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(files(), inputs);
    }
    // Each is read when named as its own kind, or when its kind is left to detection.
    const ProgramResult own = run_with(dir, {"-q", "-d", "own", "sample.dat,siemens", "more.dat,columns", "export.xy",
                                             "example_ocx.xy", "Cu3Au-1.raw"});
    EXPECT_EQ(own.exit_status, 0) << own.err;
}

// --columns chooses the columns of every file read as text columns, and only
// of those: a file named as of another kind is read as that kind. A choice
// the file cannot meet refuses it with what is wrong.
TEST_F(InstrumentFiles, ColumnsChosenOnTheCommandLine) {
    write_file(path("beam.txt"), "# n 2theta monitor counts\n1 10.00 5000 100\n2 10.02 5000 121\n3 10.04 5000 144\n");
    struct Case {
        std::vector<std::string> arguments;
        std::int64_t status;
        std::string out_or_err;
    };
    const std::vector<Case> cases = {
        {{"--columns", "2,4", "-F", "xy", "beam.txt"}, 0,
         "beam.txt: columns, 3 points, from 10.000 to 10.040 by 0.020: beam.xy" + text_line_end},
        {{"--columns=2theta,counts", "-F", "xy", "beam.txt,columns"}, 0,
         "beam.txt: columns, 3 points, from 10.000 to 10.040 by 0.020: beam.xy" + text_line_end},
        {{"--columns", "2,7", "-F", "xy", "beam.txt"}, 111,
         "powconv: beam.txt: --columns: column 7 chosen, but the data lines (from line 2) hold 4 numbers" +
             text_line_end},
        {{"--columns", "2,4", "-F", "xy", "beam.txt,uxd"}, 111,
         "powconv: beam.txt: not of the kind uxd: no UXD keyword line; its content is of the kind columns" +
             text_line_end},
        {{"--columns", "2", "beam.txt"}, 3,
         "powconv: --columns takes X,Y or X,Y,E, each a column's number from 1 or its name, not '2'; 'powconv "
         "--help' shows the usage" + text_line_end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
        fs::remove(path("beam.xy"));
        const ProgramResult r = run_with(dir, c.arguments);
        EXPECT_EQ(r.exit_status, c.status);
        EXPECT_EQ(c.status == 0 ? r.out : r.err, c.out_or_err);
        if (c.status == 0) {
            EXPECT_EQ(read_file(path("beam.xy")), "10.00000 100\r\n10.02000 121\r\n10.04000 144\r\n");
        }
    }
    // A beamline's export of eight columns, some not numbers: the columns
    // named are read whatever the others hold, chosen or told by the header.
    write_file(path("line.dat"), "# scan date time twotheta mon intensity status note\n"
                                 "1 2021-03-04 12:00:01 10.00 5000 100 ok -\n2 2021-03-04 12:00:02 10.02 5000 121 ok -\n"
                                 "3 2021-03-04 12:00:03 10.04 5000 144 ok -\n");
    for (const std::vector<std::string>& chosen : {std::vector<std::string>{"--columns", "twotheta,intensity"},
                                                   std::vector<std::string>{}}) {
        std::vector<std::string> arguments = chosen;
        arguments.insert(arguments.end(), {"-q", "-F", "xy", "line.dat"});
        const ProgramResult r = run_with(dir, arguments);
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(read_file(path("line.xy")), "10.00000 100\r\n10.02000 121\r\n10.04000 144\r\n");
    }
}

// Each refusal: its status, one line naming the file and what is wrong, no
// output file, an old output left as it was; the other names still convert.
TEST_F(InstrumentFiles, RefusalsWriteNothing) {
    write_file(path("good.txt"), columns_file);
    struct Case {
        std::string name, bytes;
        std::vector<std::string> options;
        std::int64_t status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"bin.raw", std::string("RAW\0\x01\x02\x03\n1 2\n", 12), {}, 110,
         "of no kind known from its content (raw, brml, rasx, xrdml, ras, asc, uxd, udf, gsas, cif, powconv, psi, ill, d1b, fullprof, columns); a file of the kinds daresbury, siemens or "
         "xy needs --kind"},
        {"siemens.dat", "Title\n4\n10.0\n0.5\n1 2 3 4\n", {}, 110,
         "of no kind known from its content (raw, brml, rasx, xrdml, ras, asc, uxd, udf, gsas, cif, powconv, psi, ill, d1b, fullprof, columns); a file of the kinds daresbury, siemens or "
         "xy needs --kind"},
        {"short.uxd", "_START=1\n_STEPSIZE=0.1\n_STEPCOUNT=5\n_COUNTS\n1\n2\n3\n", {}, 113,
         "damaged uxd file: range 1 holds 3 points where _STEPCOUNT gives 5 (the file may be cut short)"},
        {"cut.udf", "SampleIdent,x,/\nDataAngleRange,1.0,1.2,/\nScanStepSize,0.1,/\nRawScan\n1,2,3\n", {}, 113,
         "damaged udf file: the counts after RawScan end without their closing '/'"},
        {"uneven.csv", "1.0,10\n1.1,20\n1.5,30\n2.0,40\n", {}, 114,
         "unevenly spaced angles (angle 2 lies 0.233333 off the even grid of its first and last angles, more than a "
         "tenth of a step); --step STEP regrids them"},
        {"far.txt", "1e300 1\n2e300 2\n", {}, 113, "damaged columns file: angles beyond single precision"},
        {"same.xy", "1.0 10\n1.0 20\n1.0 30\n", {}, 113, "damaged columns file: every angle is the same"},
        {"commas.txt", "2Theta Intensity\n10,00 100\n10,02 120\n", {}, 112,
         "ambiguous: commas inside numbers and blanks between them (\"10,00 100\"): decimal commas, or commas "
         "between fields? Separate the fields by semicolons or tabs, or write points"},
        {"down.xy", "3.0 10\n2.0 20\n1.0 30\n", {}, 113, "damaged columns file: the angles go down, not up"},
        {"pole.uxd", "_DRIVE='PHI'\n_START=0\n_STEPSIZE=5\n_COUNTS\n1\n2\n3\n", {}, 115,
         "range 1: a scan of PHI (_DRIVE), not of 2-theta"},
        {"two.uxd", two_range_uxd, {"-w", "1,1,1", "-a"}, 116,
         "holds 2 scans; --add takes a file of one scan, since which to add is not said"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(path(c.name), c.bytes);
        const std::string base = fs::path(c.name).stem().string();
        write_file(path(base + ".rit"), "an old output\n");
        std::vector<std::string> arguments = c.options;
        arguments.push_back(c.name);
        if (!c.options.empty()) arguments.push_back("good.txt");  // the file --add takes
        else arguments.insert(arguments.begin(), "good.txt");
        const ProgramResult r = run_with(dir, arguments);
        EXPECT_EQ(r.exit_status, c.status);
        // A run of two names ends with its count; --add and NAME are one.
        const std::string count = c.options.empty() ? "powconv: 2 names: 1 converted, 1 failed (the first with status " +
                                                          std::to_string(c.status) + ")" + text_line_end
                                                    : "";
        EXPECT_EQ(r.err, "powconv: " + c.name + ": " + c.message + text_line_end + count);
        EXPECT_EQ(read_file(path(base + ".rit")), "an old output\n");
        for (const char* ext : {".uxd", ".rig", ".udf"}) {
            if (base + ext != c.name) {
                EXPECT_FALSE(path_exists(path(base + ext))) << ext;
            }
        }
        if (c.options.empty()) {
            EXPECT_EQ(r.out.rfind("good.txt: columns, 3 points", 0), 0u) << r.out;
        }
    }

    // A missing file is named as given; one far too large is refused before
    // it is read.
    const ProgramResult missing = run_with(dir, {"missing.xy"});
    EXPECT_EQ(missing.exit_status, severe_exit_status(29));
    EXPECT_EQ(missing.err, "powconv: missing.xy: no such file" + text_line_end);
    write_file(path("huge.xy"), "");
    fs::resize_file(path("huge.xy"), (std::uintmax_t{256} << 20) + 1);
    const ProgramResult huge = run_with(dir, {"huge.xy"});
    EXPECT_EQ(huge.exit_status, 118);
    EXPECT_EQ(huge.err, "powconv: huge.xy: larger than 256 MiB, the most a file may have here" + text_line_end);
    fs::remove(path("huge.xy"));
}

// A file of several scans: one set of files for each, in the file's order,
// all named on the NAME's line; -d puts them in another folder.
TEST_F(InstrumentFiles, SeveralScansAndAnOutputFolder) {
    fs::create_directories(path("in"));
    fs::create_directories(path("out"));
    write_file(path("in/two.uxd"), two_range_uxd);
    const ProgramResult r = run_with(dir, {"-d", "out", "in/two.uxd"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out,
              "in/two.uxd: uxd, 2 points, from 5.000 to 5.500 by 0.500: out/two_1.rit out/two_1.uxd out/two_1.rig "
              "out/two_1.udf; 3 points, from 10.000 to 10.500 by 0.250: out/two_2.rit out/two_2.uxd out/two_2.rig "
              "out/two_2.udf" + text_line_end);
    EXPECT_EQ(read_file(path("out/two_2.uxd")),
              "  10.000   0.250  10.500 two" + std::string(53, ' ') + "\r\n" +
                  "        7         8         9         0         0         0         0         0\r\n");
    EXPECT_FALSE(path_exists(path("in/two_1.rit")));
    EXPECT_FALSE(path_exists(path("out/two.rit")));
}

// Uneven angles with --step: interpolated at their true angles onto the new
// grid, then the usual steps.
TEST_F(InstrumentFiles, UnevenAnglesRegriddedWithStep) {
    write_file(path("uneven.csv"), "1.0,10\n1.1,20\n1.5,30\n2.0,40\n");
    const ProgramResult r = run_with(dir, {"-s", "0.25", "-f", "2", "uneven.csv"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "uneven.csv: columns, 5 points, from 1.000 to 2.000 by 0.250: uneven.rit uneven.uxd uneven.rig uneven.udf" + text_line_end);
    EXPECT_EQ(read_file(path("uneven.uxd")).substr(83, 49), "       20        47        60        70        80");
}

}  // namespace

namespace {

// A RAW file with a range that cannot be converted: the range is named on the
// error stream and left out, the others convert under their own numbers, and
// the NAME ends with 115. A file of no range to convert writes nothing.
TEST_F(InstrumentFiles, RefusedRangeLeftOutAndTheOthersConverted) {
    using scan_fixtures::version_4;
    write_file(path("v4.raw"), version_4({{"Locked Coupled", 4, {5, 6, 7, 8}},
                                          {"Rocking Curve", 4, {1, 2}},
                                          {"Detector Scan", 4, {9, 10}}}));
    const ProgramResult r = run_with(dir, {"v4.raw"});
    EXPECT_EQ(r.exit_status, 115) << r.err;
    EXPECT_EQ(r.err, "powconv: v4.raw: scan 2: range 2: a \"Rocking Curve\" scan, not a 2-theta scan; left out, "
                     "the other scans are converted" + text_line_end);
    EXPECT_EQ(r.out, "v4.raw: raw, 4 points, from 15.000 to 15.075 by 0.025: v4_1.rit v4_1.uxd v4_1.rig v4_1.udf; "
                     "2 points, from 15.000 to 15.025 by 0.025: v4_3.rit v4_3.uxd v4_3.rig v4_3.udf" + text_line_end);
    EXPECT_TRUE(path_exists(path("v4_3.udf")));
    EXPECT_FALSE(path_exists(path("v4_2.rit")));

    write_file(path("none.raw"), version_4({{"Rocking Curve", 4, {1, 2}}}));
    const ProgramResult none = run_with(dir, {"none.raw"});
    EXPECT_EQ(none.exit_status, 115);
    EXPECT_EQ(none.err, "powconv: none.raw: range 1: a \"Rocking Curve\" scan, not a 2-theta scan" + text_line_end);
    EXPECT_FALSE(path_exists(path("none.rit")));

    // A reader that names the scan itself ("scan 1: ...") is not named
    // twice: in a file of several scans none of which converts, and in the
    // line of a scan left out.
    const auto xrdml = [](const std::string& axes) {
        std::string scans;
        for (const char axis : axes)
            scans += std::string("<scan scanAxis=\"") + (axis == 'o' ? "Omega" : "2Theta") +
                     "\"><dataPoints><positions axis=\"2Theta\"><startPosition>10</startPosition><endPosition>10.1"
                     "</endPosition></positions><intensities>1 2</intensities></dataPoints></scan>";
        return "<?xml version=\"1.0\"?><xrdMeasurements><xrdMeasurement>" + scans + "</xrdMeasurement></xrdMeasurements>";
    };
    write_file(path("rocking.xrdml"), xrdml("oo"));
    const ProgramResult rocking = run_with(dir, {"rocking.xrdml"});
    EXPECT_EQ(rocking.exit_status, 115);
    EXPECT_EQ(rocking.err, "powconv: rocking.xrdml: no scan can be converted; scan 1: a scan of Omega (scanAxis), "
                           "not of 2-theta" + text_line_end);
    write_file(path("mixed.xrdml"), xrdml("to"));
    const ProgramResult mixed = run_with(dir, {"-q", "mixed.xrdml"});
    EXPECT_EQ(mixed.exit_status, 115);
    EXPECT_EQ(mixed.err, "powconv: mixed.xrdml: scan 2: a scan of Omega (scanAxis), not of 2-theta; left out, the "
                         "other scans are converted" + text_line_end);
}

}  // namespace
