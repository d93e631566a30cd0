// The real neutron files of tests/data/instruments-2, converted through the
// real program: each with its kind, points and range on its line and its
// wavelength in the .instprm; the kind named, or another named; and the
// refusals of a file that two layouts read whole and of a damaged one, each
// with its status, its one line and no file written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using NeutronFiles = ProgramDirectory;

ProgramResult run_with(const std::string& dir, std::vector<std::string> arguments) {
    ProgramOptions options;
    options.arguments = std::move(arguments);
    return run_program(dir, "", options);
}

// A copy of the real file in the test's folder, which the test may write.
void copy_real(const ProgramDirectory& test, const std::string& name) {
    const fs::path real = fs::path(POWCONV_INSTRUMENTS_DIR) / ".." / "instruments-2" / name;
    fs::copy_file(real, test.path(name));
    fs::permissions(test.path(name), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(NeutronFiles, EachConvertsAsItsKind) {
    const struct {
        const char* file;
        const char* line;        // the NAME's line on standard output, before its outputs
        const char* wavelength;  // the .instprm's Lam line; empty: none is known
    } files[] = {
        {"si3n4r.dat", "si3n4r.dat: fullprof, 1700 points, from 4.000 to 139.920 by 0.080", "Lam:1.47"},
        {"cuf1k.dat", "cuf1k.dat: ill, 2758 points, from 0.100 to 137.950 by 0.050", ""},
        {"maghem.dat", "maghem.dat: ill, 1582 points, from 1.800 to 159.90001 by 0.100", ""},
        {"k2spo.dat", "k2spo.dat: ill, 1691 points, from 3.000 to 172.000 by 0.100", ""},
        {"la.dat", "la.dat: d1b, 400 points, from 18.000 to 97.800 by 0.200", ""},
        {"dy.dat", "dy.dat: psi, 800 points, from 3.000 to 82.900 by 0.100", "Lam:1.7013"},
        {"DMC_578.dat", "DMC_578.dat: psi, 1057 points, from 0.000 to 132.000 by 0.125", "Lam:2.4501"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        copy_real(*this, f.file);
        const std::string base = fs::path(f.file).stem().string();
        const std::string wanted = *f.wavelength != '\0' ? "xye,instprm" : "xye";
        const ProgramResult r = run_with(dir, {"-F", wanted, f.file});
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find(": " + base + ".xye")), f.line);
        EXPECT_TRUE(path_exists(path(base + ".xye")));
        if (*f.wavelength != '\0') {
            EXPECT_NE(read_file(path(base + ".instprm")).find(std::string(f.wavelength) + "\r\n"), std::string::npos);
        }
    }
}

TEST_F(NeutronFiles, KindsNamedAmbiguousAndDamaged) {
    copy_real(*this, "si3n4r.dat");
    // Named as its own kind it converts; named as another, it is refused with
    // what its content is.
    ProgramResult r = run_with(dir, {"-q", "-F", "xy", "-k", "fullprof", "si3n4r.dat"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    r = run_with(dir, {"-F", "xy", "si3n4r.dat,psi"});
    EXPECT_EQ(r.exit_status, 111);
    EXPECT_EQ(r.err, "powconv: si3n4r.dat: not of the kind psi: no start-step-end line after two lines of text, then "
                     "lines of counts; its content is of the kind fullprof" + text_line_end);

    // Read whole as FullProf's free format and as PSI's layout alike.
    write_file(path("both.dat"), "0 1 10\n1 2 3 4\n0 1 3\n5 6 7 8\n");
    r = run_with(dir, {"-F", "xy", "both.dat"});
    EXPECT_EQ(r.exit_status, 112);
    EXPECT_EQ(r.err, "powconv: both.dat: ambiguous: its content reads whole as more than one layout; name the one "
                     "it is: --kind psi or --kind fullprof" + text_line_end);
    EXPECT_FALSE(path_exists(path("both.xy")));
    r = run_with(dir, {"-q", "-F", "xy", "both.dat,psi"});
    EXPECT_EQ(r.exit_status, 0) << r.err;

    // A PSI file of one count too many: refused whole, nothing written.
    write_file(path("dmc.dat"), "DMC, LaB6\nlambda=2.45\n  10.0 0.1 10.4\n 1 2 3 4 5 6\n");
    r = run_with(dir, {"-F", "xy", "dmc.dat"});
    EXPECT_EQ(r.exit_status, 113);
    EXPECT_EQ(r.err, "powconv: dmc.dat: damaged psi file: 6 numbers: neither the 5 counts of the points from start "
                     "to end nor those counts and their deviations" + text_line_end);
    EXPECT_FALSE(path_exists(path("dmc.xy")));
}

}  // namespace
